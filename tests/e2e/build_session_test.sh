#!/usr/bin/env bash
# Building under a real window manager (openbox), driven by keys and clicks: the secondary windows
# are transient for the main window and stay above it after a click on it; F9 on a set-up project
# runs its make.bat through a fake "wine", "Build Output" shows the compiler's error, and a
# double-click on it puts the editor on the error's line (a letter typed there and saved lands at
# the start of that line).
#
# usage: build_session_test.sh PROGRAM SOURCE_DIR ARTEFACT_DIR
set -euo pipefail

program=$(realpath "$1")
source_dir=$(realpath "$2")
artefacts=$3

for tool in Xvfb xdotool openbox xprop; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/install-deps.sh installs it)"; exit 1; }
done

source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"

# --- the window manager ----------------------------------------------------------------------------
openbox_starts=0
start_openbox() {
  openbox_starts=$((openbox_starts + 1))
  openbox --sm-disable >>"$work/openbox.log" 2>&1 &
  openbox_pid=$!
  helper_pids+=("$openbox_pid")
}
managed() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
# A busy machine has taken over 20 s to bring it up, and once in a while it ended before it managed
# the screen: then it is started again (its words so far shown), up to three times.
managed_or_started_again() {
  managed && return 0
  if ! kill -0 "$openbox_pid" 2>/dev/null && [ "$openbox_starts" -lt 3 ]; then
    echo "openbox ended before it managed the screen; its log:" >&2
    cat "$work/openbox.log" >&2 || true
    start_openbox
  fi
  return 1
}
start_openbox
wait_for "openbox" 90 managed_or_started_again
# With a window manager, a window gets the keyboard as a click on its title bar gives it.
focus() { xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1"; }

# --- a fake wine: the kit's compiler finding an error in line 3 of main.c -------------------------
projects="$work/projects"
project="$projects/Demo"
mkdir -p "$projects" "$work/bin"
windows_main="Z:$(printf '%s' "$project/src/main.c" | tr '/' '\\')"
cat >"$work/bin/wine" <<SCRIPT
#!/bin/sh
# Wine sets its folder up first, the first time.
if [ "\$1" = wineboot ]; then mkdir -p "\$WINEPREFIX" && echo reg >"\$WINEPREFIX/system.reg"; exit 0; fi
echo "vmake new -p2"
for n in 1 2 3 4 5 6 7 8 9 10 11 12; do printf '%s\n' '$windows_main:3: error: undeclared identifier \`y'"'"; done
echo "1 error"
touch "$work/built"
exit 1
SCRIPT
chmod +x "$work/bin/wine"
export PATH="$work/bin:$PATH"

VANTREL_PROGRAM="$program" VANTREL_SAMPLES="$source_dir/library" "$source_dir/scripts/vantrel-launcher" \
  >"$work/program.log" 2>&1 &
program_pid=$!
await_window "Vantrel!!!"
main=$window
read -r height < <(xdotool getwindowgeometry --shell "$main" | sed -n 's/^HEIGHT=//p')
menu_height=$((height - 528))

# A secondary window is transient for the main window and stays above it when the main window is
# clicked (on its coding panel, which the centred secondary windows leave free).
stays_above_main() {
  local name=$1 id=$2 stacking
  xprop -id "$id" WM_TRANSIENT_FOR | grep -q "window id # $(printf '0x%x' "$main")" ||
    fail "\"$name\" is not transient for the main window: $(xprop -id "$id" WM_TRANSIENT_FOR)"
  click_at "$main" 20 $((menu_height + 20)) # the coding tabs, which no secondary window covers
  sleep 0.3
  stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*#//; s/,/ /g')
  local position=0 main_at=-1 window_at=-1
  for entry in $stacking; do
    [ "$((entry))" -eq "$main" ] && main_at=$position
    [ "$((entry))" -eq "$id" ] && window_at=$position
    position=$((position + 1))
  done
  [ "$window_at" -gt "$main_at" ] || fail "\"$name\" went below the main window after a click on it ($stacking)"
}
close_window() {
  focus "$1"
  xdotool key --clearmodifiers alt+F4
}

for item in a r; do # "Add Coding / Install From Package", "Remove Coding / Make Package"
  focus "$main"
  xdotool key --clearmodifiers alt+p
  xdotool key "$item"
  case $item in
    a) name="Add Pre Coding" ;;
    r) name="Remove Pre Coding/Make Package" ;;
  esac
  await_window "$name"
  stays_above_main "$name" "$window"
  close_window "$window"
  wait_for "\"$name\" to close" 20 is_gone "$name"
done

open_new_project "$main"
stays_above_main "Setup a new project" "$window"
set_up_project "$window" "$projects" Demo
printf 'int a;\r\nint b;\r\nint c;\r\nint d;\r\n' >"$project/src/main.c"

# --- F9: the build, its output, a double-click on the error ------------------------------------------
focus "$main"
xdotool key --clearmodifiers F9
await_window "Build Output"
output=$window
has_built() { [ -e "$work/built" ]; }
wait_for "the build" 20 has_built
sleep 0.5
stays_above_main "Build Output" "$output"
# The status line and the Stop button above the box, then twelve lines of the error.
xdotool mousemove --sync --window "$output" 200 110 click --repeat 2 --delay 80 1
# The new project's empty document counts as unsaved: "No" lets it go, as for "Open a C File".
await_window "Confimation"
focus "$window"
xdotool key n
wait_for "main.c in the main window's title" 20 is_shown "$project/src/main.c"

focus "$main"
xdotool type --delay 20 X
xdotool key --clearmodifiers ctrl+s
saved() { grep -q '^Xint c;' "$project/src/main.c"; }
wait_for "the letter typed on the error's line to be saved" 20 saved

# The user moves Build Output: its place is kept from now on.
xdotool windowmove --sync "$output" 30 40
focus "$main"
xdotool key --clearmodifiers ctrl+q
has_ended() { ! kill -0 "$program_pid" 2>/dev/null; }
wait_for "the program to end" 20 has_ended
program_pid=""

[ "$(tr -d '\r' <"$project/src/main.c")" = "$(printf 'int a;\nint b;\nXint c;\nint d;')" ] ||
  fail "main.c is not as expected: $(od -c "$project/src/main.c" | head)"
grep -q '^\[BuildOutput\]' "$XDG_CONFIG_HOME/Vantrel.ini" || fail "the output window's place is not kept in the settings file"
echo "The build session went through: windows stay above the main window, the error led to its line."
