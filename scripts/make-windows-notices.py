#!/usr/bin/env python3
"""Writes the third-party notices that the Windows installer ships beside the programs.

hopvale.exe links Qt (qtbase) statically, with the libraries Qt bundles, and both programs link
the MinGW-w64 runtime and GCC's runtime libraries statically. Their copyright notices and licence
texts come from Debian's copyright files of the very source packages the Windows build is made
from (qt6-base 6.4.2+dfsg-10, mingw-w64, gcc-mingw-w64), read on a Debian machine that has them
installed: qt6-base-dev (libqt6core6), mingw-w64-common, gcc-mingw-w64-base, base-files.

Usage: scripts/make-windows-notices.py > packaging/windows/third-party-notices.txt
"""
import re
import sys
import textwrap

QT = "/usr/share/doc/libqt6core6/copyright"
MINGW = "/usr/share/doc/mingw-w64-common/copyright"
GCC = "/usr/share/doc/gcc-mingw-w64-base/copyright"
LGPL3 = "/usr/share/common-licenses/LGPL-3"

# Qt's bundled code that Core, Gui, Widgets and the Windows platform plugin build in on Windows.
QT_BUNDLED = [
    ("FreeType", "src/3rdparty/freetype/"),
    ("HarfBuzz", "src/3rdparty/harfbuzz-ng/"),
    ("PCRE2", "src/3rdparty/pcre2/"),
    ("libpng", "src/3rdparty/libpng/"),
    ("zlib", "src/3rdparty/zlib/"),
    ("libjpeg (the JPEG image format plugin)", "src/3rdparty/libjpeg/src/"),
    ("double-conversion", "src/3rdparty/double-conversion/"),
    ("Easing equations", "src/3rdparty/easing/"),
    ("md4c", "src/3rdparty/md4c/"),
    ("TinyCBOR", "src/3rdparty/tinycbor/"),
    ("SHA-1", "src/3rdparty/sha1/"),
    ("SHA-3", "src/3rdparty/sha3/"),
    ("RFC 6234 (SHA-2)", "src/3rdparty/rfc6234/"),
    ("sRGB ICC profile", "src/3rdparty/icc/"),
]
# Where a component may be used under one of several licences, the one it is used under here.
NOT_CHOSEN = {"GPL-2", "GPL-2+"}
RULE = "=" * 78


def paragraphs(path):
    """The paragraphs of a machine-readable copyright file: {field: value} each."""
    text = open(path, encoding="utf-8").read()
    result = []
    for block in re.split(r"\n\s*\n", text):
        fields, name = {}, None
        for line in block.splitlines():
            if line.startswith("#"):
                continue
            if line[:1] in (" ", "\t") and name:
                fields[name] += "\n" + line
            elif ":" in line:
                name, value = line.split(":", 1)
                fields[name] = value.strip()
        if fields:
            result.append(fields)
    return result


def unfold(value):
    """A field's continuation lines as text: the leading blank dropped, "." for an empty line."""
    lines = []
    for line in value.splitlines():
        line = line[1:] if line[:1] in (" ", "\t") else line
        lines.append("" if line.strip() == "." else line.rstrip())
    return "\n".join(lines).strip("\n")


def licence_names(expression):
    names = []
    for alternative in re.split(r"\s+or\s+", expression):
        for name in re.split(r"\s+and\s+", alternative.strip()):
            names.append(name.strip())
    chosen = [n for n in names if n not in NOT_CHOSEN]
    return chosen or names


def stanza_text(stanza, files=None):
    files = " ".join(files if files is not None else stanza["Files"].split())
    out = textwrap.wrap("Files: " + files, 78, subsequent_indent="  ", break_on_hyphens=False)
    out.append("Copyright:")
    out += ["  " + line.strip() for line in stanza.get("Copyright", "").splitlines() if line.strip()]
    out.append("License: " + stanza["License"].splitlines()[0].strip())
    return "\n".join(out)


def licence_texts(all_paragraphs, names):
    texts = {}
    # A stand-alone licence paragraph, or the text right under a stanza's License line.
    for p in all_paragraphs:
        if "License" not in p:
            continue
        first, _, rest = p["License"].partition("\n")
        if first.strip() in names and rest.strip() and first.strip() not in texts:
            texts[first.strip()] = unfold(rest)
    return texts


def section(title):
    return "\n%s\n%s\n%s\n" % (RULE, title, RULE)


def main():
    out = []
    out.append(
        "Third-party software in Hopvale for Windows\n\n"
        "hopvale.exe contains Qt 6.4.2 (qtbase) with the libraries Qt bundles, listed\n"
        "below, the MinGW-w64 runtime (with winpthreads) and GCC's runtime libraries\n"
        "(libgcc, libstdc++), all linked statically. hopvale-calc.exe contains only the\n"
        "MinGW-w64 and GCC runtimes. Hopvale itself is under the GNU General Public\n"
        "License, version 3 or later: see LICENSE.txt, which also holds the GPL text\n"
        "the licences below refer to.\n\n"
        "The notices are those of Debian's packages of the sources the programs are\n"
        "built from: qt6-base 6.4.2+dfsg-10, mingw-w64 and gcc-mingw-w64. Where a\n"
        "component may be used under one of several licences, the one named here is\n"
        "the one it is used under. The complete source of Hopvale, which lets you\n"
        "relink it with another Qt, is published with it.\n")

    qt = paragraphs(QT)
    out.append(section("Qt 6.4.2 (qtbase)"))
    whole = next(p for p in qt if p.get("Files", "").strip() == "*")
    out.append(stanza_text(whole).replace("License: LGPL-3 or GPL-2", "License: LGPL-3"))
    out.append("\nQt is used under the GNU Lesser General Public License, version 3:\n")
    out.append(open(LGPL3, encoding="utf-8").read().strip("\n"))
    needed = []
    for title, prefix in QT_BUNDLED:
        # The component's own files, not the scripts that import it into Qt's tree.
        stanzas = []
        for p in qt:
            files = [f for f in p.get("Files", "").split() if f.startswith(prefix) and not f.endswith(".sh")]
            if files:
                stanzas.append((p, files))
        if not stanzas:
            sys.exit("no copyright entry for " + prefix)
        out.append(section("Bundled with Qt: " + title))
        for stanza, files in stanzas:
            out.append(stanza_text(stanza, files) + "\n")
            for name in licence_names(stanza["License"].splitlines()[0]):
                if name not in needed:
                    needed.append(name)
    texts = licence_texts(qt, needed)
    out.append(section("Licences of the components bundled with Qt"))
    for name in needed:
        if name == "LGPL-3":
            out.append("License: LGPL-3\n  The text is given above, under Qt.\n")
            continue
        if name not in texts:
            sys.exit("no text for licence " + name)
        out.append("License: %s\n%s\n" % (name, texts[name]))

    mingw = paragraphs(MINGW)
    runtime = [p for p in mingw if "Files" in p and (p["Files"].strip() == "*" or any(
        f.startswith(("mingw-w64-crt/", "mingw-w64-libraries/winpthreads/"))
        for f in p["Files"].split())) and "tests_pthread" not in p["Files"]]
    out.append(section("MinGW-w64 runtime and winpthreads"))
    needed = []
    linked = ("mingw-w64-crt/", "mingw-w64-libraries/winpthreads/")
    for stanza in runtime:
        files = [f for f in stanza["Files"].split() if f == "*" or f.startswith(linked)]
        out.append(stanza_text(stanza, files) + "\n")
        for name in licence_names(stanza["License"].splitlines()[0]):
            if name not in needed:
                needed.append(name)
    texts = licence_texts(mingw, needed)
    for name in needed:
        if name not in texts:
            sys.exit("no text for licence " + name)
        out.append("License: %s\n%s\n" % (name, texts[name]))

    gcc = open(GCC, encoding="utf-8").read()
    start = gcc.index("The following runtime libraries are licensed")
    intro = gcc[start:gcc.index("\n\n", start)]
    exception_start = gcc.index("GCC RUNTIME LIBRARY EXCEPTION")
    exception_end = gcc.index("requirements of the license of GCC.", exception_start)
    out.append(section("GCC runtime libraries (libgcc, libstdc++)"))
    out.append("Copyright (C) Free Software Foundation, Inc.\n")
    out.append(intro.split("\n\n")[0].strip() + "\n")
    out.append("The GNU General Public License, version 3, is in LICENSE.txt.\n")
    out.append(gcc[exception_start:exception_end + len("requirements of the license of GCC.")])
    sys.stdout.write("\n".join(out).rstrip("\n") + "\n")


if __name__ == "__main__":
    main()
