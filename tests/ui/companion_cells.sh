# The fields of a companion window (Mash Schedule, Water Chemistry) for the whole-program checks,
# natively and under Wine (sourced). Qt lays these windows out from the fonts at hand, so a field is
# found on a screenshot (field_rows.py): by its row of the window's grid, counted from the top among
# the rows with as many fields, and its place in that row. Needs xdotool, xclip, ImageMagick's
# import, /usr/bin/python3 and $work; reads and types into the window $companion.

companion_rows_script=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/field_rows.py

# show_companion NAME: waits (up to 20 s) for the visible window titled NAME, makes it large enough
# for a grid row of results (within a 1024x768 screen), raises it; its id in companion (empty when
# it never came).
show_companion() {
  companion=""
  for _ in $(seq 200); do
    companion=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
    [ -n "$companion" ] && break
    sleep 0.1
  done
  [ -n "$companion" ] || return 1
  xdotool windowsize --sync "$companion" 1000 720 2>/dev/null
  xdotool windowmove --sync "$companion" 0 0 2>/dev/null
  raise_companion
}

raise_companion() {
  xdotool windowactivate --sync "$companion" >/dev/null 2>&1 ||
    xdotool windowfocus --sync "$companion" >/dev/null 2>&1
  sleep 0.3
}

# companion_rows: the rows of fields the window shows now, into $work/rows.txt.
companion_rows() {
  import -window "$companion" -depth 8 "ppm:$work/companion.ppm" 2>/dev/null &&
    /usr/bin/python3 "$companion_rows_script" "$work/companion.ppm" >"$work/rows.txt"
}

# cell_point FIELDS N PLACE: "x y" in the window of the field at PLACE (1 = leftmost) of the N-th
# row (from the top; -1 the last) of those with FIELDS fields ("9+": at least 9). Empty when there
# is none. A table's rows are counted from its end: a style that paints its header's sections
# white makes the header one more row of fields above them.
cell_point() {
  local fields=${1%+} least=0
  [ "$1" != "$fields" ] && least=1
  awk -v fields="$fields" -v least="$least" -v n="$2" -v place="$3" '
    { count = (NF - 1) / 2 }
    (least && count >= fields) || count == fields {
      ++seen
      x[seen] = int(($(2 * place) + $(2 * place + 1)) / 2)
      y[seen] = $1 + 4
      ok[seen] = NF >= 2 * place + 1
    }
    END {
      at = n < 0 ? seen + 1 + n : n
      if (at >= 1 && at <= seen && ok[at]) print x[at], y[at]
    }' "$work/rows.txt"
}

# click_cell FIELDS N PLACE: clicks the field (on a fresh screenshot); fails when it is not shown.
click_cell() {
  local xy
  companion_rows || return 1
  read -r -a xy <<<"$(cell_point "$@")"
  [ ${#xy[@]} -eq 2 ] || { echo "no field $3 in row $2 of those with $1 fields:"; cat "$work/rows.txt"; return 1; } >&2
  xdotool mousemove --window "$companion" "${xy[0]}" "${xy[1]}" click 1
  sleep 0.2
}

# cell_text FIELDS N PLACE: the field's text, selected and copied as a brewer copies it.
cell_text() {
  printf '' | xclip -selection clipboard >/dev/null 2>&1
  # A field not found reads as no field's text, never as an empty one.
  click_cell "$@" || { echo "<no field $3 in row $2>"; return 1; }
  xdotool key --clearmodifiers ctrl+a ctrl+c
  local text=""
  for _ in $(seq 10); do
    sleep 0.1
    text=$(timeout 5 xclip -o -selection clipboard 2>/dev/null | tr -d '\r')
    [ -n "$text" ] && break
  done
  printf '%s\n' "$text"
}

# type_cell FIELDS N PLACE TEXT: replaces the field's text with TEXT, typed.
type_cell() {
  click_cell "$1" "$2" "$3" || return 1
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 30 "$4"
  sleep 0.3
}

# scroll_companion BUTTON: the window's page scrolled to its end (wheel button 5) or its start (4),
# with the wheel over its scroll bar (over a combo box, the wheel would change its choice).
scroll_companion() {
  local size
  size=$(xdotool getwindowgeometry "$companion" | sed -n 's/^ *Geometry: //p')
  xdotool mousemove --window "$companion" $((${size%x*} - 8)) $((${size#*x} / 2))
  xdotool click --repeat 50 --delay 15 "$1"
  sleep 0.3
}

# expected_texts CALC FOLDER: what hopvale-calc CALC gives for the checks' inputs (a dough-in and
# a second step to 168; 5 g of gypsum in each water), at the initial Grain Bill and at 2.0, into
# FOLDER as mash.tsv, mash-2.tsv, water.tsv and water-2.tsv, which expected then reads.
expected_texts() {
  local steps=(--step=Dough-in:infusion::60 --step=:infusion:168:)
  local gypsum=(--mash-gypsum=5 --sparge-gypsum=5)
  companion_expected=$2
  "$1" mash --tsv "${steps[@]}" >"$2/mash.tsv"
  "$1" mash --tsv --grain-bill=2.0 "${steps[@]}" >"$2/mash-2.tsv"
  "$1" water --tsv "${gypsum[@]}" >"$2/water.tsv"
  "$1" water --tsv --grain-bill=2.0 "${gypsum[@]}" >"$2/water-2.tsv"
}

# expected NAME KEY: the brew-day text hopvale-calc gave for KEY in NAME (mash, mash-2, water,
# water-2).
expected() {
  awk -F'\t' -v key="$2" '$1 == key { print $3 }' "$companion_expected/$1.tsv"
}
