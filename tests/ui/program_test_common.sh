# Shared by the whole-program tests (sourced): a private X server and settings folder, starting
# the program, finding its windows and waiting for its end. Expects $program, and $screen_size
# when the screen is not to be 1024x768; sets DISPLAY, XDG_CONFIG_HOME, work, folder, store,
# caption. Skips (77) only where Xvfb is not installed.
command -v Xvfb >/dev/null || { echo "SKIP: Xvfb is not installed"; exit 77; }
for tool in xdotool xprop; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing"; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
extra_pids=()
cleanup() {
  [ -n "$app_pid" ] && kill -KILL "$app_pid" 2>/dev/null
  for pid in "${extra_pids[@]}"; do kill "$pid" 2>/dev/null; done
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

# -noreset: a server that resets when its last client goes refuses the next program meanwhile.
Xvfb -displayfd 5 -noreset -screen 0 "${screen_size:-1024x768}x24" -nolisten tcp 5>"$work/display" \
  2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n 1 "$work/display")"
unset QT_QPA_PLATFORM
# A decimal point, so that the starting inputs are numbers and no error box comes first.
export LC_ALL=C.UTF-8
export XDG_CONFIG_HOME="$work/config"
# Folders made here must not be group-writable: the program refuses such a settings folder.
umask 022
folder="$XDG_CONFIG_HOME/hopvale"
store="$folder/HKEY_CURRENT_USER.reg"
caption="Maltwick$(printf '%62s' '')rev 1.1"

# Starts the program; its stderr goes to $work/stderr (one file per launch).
launch() {
  "$program" "$@" 2>"$work/stderr" &
  app_pid=$!
}

# Waits for a visible window whose name matches the pattern; its id in found.
wait_window() {
  found=""
  for _ in $(seq "${2:-100}"); do
    found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null)
    [ -n "$found" ] && return 0
    kill -0 "$app_pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

main_window() {
  wait_window "^${caption}\$" || fail "$1: no main window: $(tail -n 5 "$work/stderr")"
  window=$found
}

visible_boxes() {
  xdotool search --onlyvisible --name '^Hopvale$' 2>/dev/null | wc -l
}

# Types text into the field that has the focus at start (the boiler loss), replacing its text.
retype_focused() {
  xdotool windowfocus --sync "$window" || fail "could not focus the window"
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 20 "$1"
}

# Waits up to $2 tenths of a second (default 100) for the program's end; its status in code.
wait_end() {
  for _ in $(seq "${2:-100}"); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$app_pid" 2>/dev/null && fail "the program did not end after $1"
  wait "$app_pid"
  code=$?
  app_pid=""
}

ends_with() {
  wait_end "$2"
  [ "$code" -eq "$1" ] || fail "exit code $code after $2, wanted $1; stderr: $(cat "$work/stderr")"
}

# Starts openbox as the window manager, with the given configuration file when one is given, and
# waits until it manages windows. A clicking test needs one: without it nothing gives the focus.
start_window_manager() {
  command -v openbox >/dev/null || fail "openbox is missing"
  local args=()
  [ -n "${1:-}" ] && args=(--config-file "$1")
  openbox "${args[@]}" >"$work/openbox.log" 2>&1 &
  extra_pids+=($!)
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.1
  done
  fail "openbox did not start: $(cat "$work/openbox.log")"
}
