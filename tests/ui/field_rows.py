#!/usr/bin/python3
"""The text fields of a window's screenshot, row by row, for the whole-program tests.

The companion windows are laid out by Qt from the fonts at hand, so a test cannot know where a
field lies as it knows the main window's fixed layout. A field is what the style paints as a white
box under its frame (a result: a cyan one, the result colour): a white run of pixels whose row
above is frame, not white. Fields whose tops
share a row (within two pixels) are one row of the window's grid. Combo boxes and buttons are not white, so a row lists
only the typed fields and the results.

Usage: field_rows.py SCREENSHOT.ppm (binary PPM, as ImageMagick's import writes it)
Prints one line per row, top to bottom: "Y X0 X1 X0 X1 ...", the row of the fields' first white
pixels and each field's first and last white column, left to right.
"""
import sys

MIN_WIDTH = 16  # narrower white runs are a glyph's gap or a check box
MIN_HEIGHT = 8  # lower ones are the light lines of sunken frames and group boxes
MAX_OFFSET = 2  # fields whose tops are this close are one row


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields = []
    at = 0
    while len(fields) < 4:  # magic, width, height, maximum; comments start with '#'
        while data[at:at + 1].isspace():
            at += 1
        if data[at:at + 1] == b"#":
            at = data.index(b"\n", at) + 1
            continue
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    at += 1
    if fields[0] != b"P6" or int(fields[3]) != 255:
        sys.exit("field_rows.py: not an 8-bit binary PPM")
    return int(fields[1]), int(fields[2]), data[at:]


def main():
    width, height, pixels = read_ppm(sys.argv[1])
    stride = 3 * width
    grounds = (b"\xff\xff\xff", b"\x00\xff\xff")  # a typed field's, a result's

    def is_white(x, y):
        at = y * stride + 3 * x
        return pixels[at:at + 3] in grounds

    rows = []
    for y in range(1, height):
        runs = []
        x = 0
        while x < width:
            if not is_white(x, y):
                x += 1
                continue
            start = x
            while x < width and is_white(x, y):
                x += 1
            if x - start < MIN_WIDTH:
                continue
            # A field's top: frame above nearly all of the run (a text's row has white above).
            framed = sum(1 for c in range(start, x) if not is_white(c, y - 1))
            # White down the inner left edge, which the text leaves free: not a light line. (A
            # focus ring's rounded corner narrows the top row by a pixel, and the text may then
            # begin a pixel further in.)
            deep = y + MIN_HEIGHT <= height and any(
                all(is_white(x0, y + d) for d in range(1, MIN_HEIGHT))
                for x0 in (start - 1, start, start + 1))
            if framed * 10 >= (x - start) * 9 and deep:
                runs.append((start, x - 1))
        if runs:
            # A focused field's frame is a pixel or two deeper (the desktop's focus ring) than
            # the others' of its row.
            if rows and y - rows[-1][0] <= MAX_OFFSET:
                rows[-1] = (rows[-1][0], sorted(rows[-1][1] + runs))
            else:
                rows.append((y, runs))
    for y, runs in rows:
        print(y, " ".join(f"{a} {b}" for a, b in runs))


if __name__ == "__main__":
    main()
