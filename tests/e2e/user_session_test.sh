#!/usr/bin/env bash
# The built program in a real X server, driven through it as a user drives it: keys and clicks
# only. Started through the launcher, it picks a coding on the "Include" tab, sets up a new project,
# opens a C file, adds the coding, completes a sample coding with fields (Ctrl+Space) and fills its
# fields with Tab, replaces a name (Ctrl+H, Replace All), goes to the first line (Ctrl+G) and
# types there, saves through "Save File" and exits; then checks the files on disk. Started again
# with the saved file on its command line, it opens the project and the file, and Exit ends it
# without a question. Started a third time, it reopens the project from File, Recent Projects
# and opens the file from there.
#
# usage: user_session_test.sh PROGRAM SOURCE_DIR ARTEFACT_DIR
set -euo pipefail

program=$(realpath "$1")
source_dir=$(realpath "$2")
artefacts=$3

for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/install-deps.sh installs it)"; exit 1; }
done

source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"

# --- the program, started as installed: the launcher fills the per-user library from the sample
# library, writes a first settings file listing its codings and starts the program in it --------
crlf() { printf '%s\r\n' "$@"; }
library="$XDG_DATA_HOME/vantrel"
VANTREL_PROGRAM="$program" VANTREL_SAMPLES="$source_dir/library" "$source_dir/scripts/vantrel-launcher" \
  >"$work/program.log" 2>&1 &
program_pid=$!

projects="$work/projects"
project="$projects/Demo"
mkdir -p "$projects"
opened="$work/greeting.c"
crlf "int greeting;" >"$opened"

# --- the main window ----------------------------------------------------------------------------
await_window "Vantrel!!!"
main=$window
read -r width height < <(xdotool getwindowgeometry --shell "$main" | sed -n 's/^\(WIDTH\|HEIGHT\)=//p' | paste -sd' ')
[ "$width" -eq 816 ] || fail "the main window is $width px wide, not 816"
menu_height=$((height - 528)) # the client area below the menu bar is 528 px high
focus "$main"

# The "Include" tab: the lists fill the notebook from 2,2 in the panel, below the tabs; the tab
# shown at start is "Cybiko", two to the left of "Include".
list_x=60
list_y=$((menu_height + 120))
click_at "$main" "$list_x" "$list_y"
xdotool key --clearmodifiers ctrl+Tab ctrl+Tab
click_at "$main" "$list_x" "$list_y"
xdotool type --delay 20 cywin # finds the coding by its name, as list boxes do

# --- a new project --------------------------------------------------------------------------------
open_new_project "$main"
set_up_project "$window" "$projects" Demo

# --- open a C file, add the coding, save it as main.c, exit -----------------------------------------
focus "$main"
xdotool key --clearmodifiers ctrl+o
# The empty document of the new project counts as unsaved: "No" lets it go.
await_window "Confimation"
focus "$window"
xdotool key n
await_window "Open the Make.bat for your Project,  Not the c File"
dialog=$window
focus "$dialog"
xdotool type --delay 20 -- "$opened"
opened_it() {
  is_shown "$opened" && return 0
  # A completion list may take the first Return.
  is_shown "Open the Make.bat for your Project,  Not the c File" && xdotool key Return
  return 1
}
xdotool key Return
wait_for "the opened file's path in the main window's title" 20 opened_it

click_at "$main" 109 $((menu_height + 492)) # "Add" at 72,480 in the panel

# Completion: the start of a sample coding's name, Ctrl+Space, Enter; then its fields, filled in
# with Tab: the loop's variable (typed once, mirrored twice), its count, then its body.
click_at "$main" 500 $((menu_height + 400)) # the editor, below its text
xdotool key --clearmodifiers ctrl+End
xdotool type --delay 20 ForL
xdotool key --clearmodifiers ctrl+space
sleep 0.5
xdotool key Return
sleep 0.3
xdotool type --delay 20 k
xdotool key Tab
xdotool type --delay 20 10
xdotool key Tab
xdotool type --delay 20 'x++;'
# Replace All in the find bar (Tab goes from the find field to the replace field, then Find Next,
# Replace and Replace All), then line 1 by Go to Line.
focus "$main"
xdotool key --clearmodifiers ctrl+h
xdotool type --delay 20 greeting
xdotool key Tab
xdotool type --delay 20 welcome
xdotool key Tab Tab Tab space Escape          # on to Replace All, then the bar hides
xdotool key --clearmodifiers ctrl+g
await_window "Go to Line"
focus "$window"
xdotool type --delay 20 1                   # the field's current line is selected: typing replaces it
xdotool key Return
focus "$main"
xdotool type --delay 20 "static "

focus "$main"
xdotool key --clearmodifiers ctrl+shift+s
await_window "Save File"
save=$window
focus "$save"
xdotool type --delay 20 -- "main"           # the name field has the keyboard
xdotool key Return                          # and Enter there saves
wait_for "the saved file's path in the main window's title" 20 is_shown "$project/src/main.c"

focus "$main"
xdotool key --clearmodifiers ctrl+q
has_ended() { ! kill -0 "$program_pid" 2>/dev/null; }
wait_for "the program to end" 20 has_ended
status=0
wait "$program_pid" || status=$?
program_pid=""
[ "$status" -eq 0 ] || fail "the program ended with $status"

# --- what is on disk -----------------------------------------------------------------------------
expect_file() { [ -f "$1" ] || fail "missing file $1"; }
expect_bytes() {
  cmp -s "$1" "$2" || { echo "--- $1"; od -c "$1" | head -n 20; echo "--- expected"; od -c "$2" | head -n 20; fail "$1 differs"; }
}

# The opened file, then the coding's code, which the preview showed and "Add" appended: the
# preview's whole text ends with a line break, and the editor adds it as a line of its own.
code="$library/Source/Include/cywin.SrcCde"
expect_file "$code"
{ crlf "static int welcome;"; tr -d '\r' <"$code" | awk '{ printf "%s\r\n", $0 }'; printf '\r\n'
  printf 'for (k = 0; k < 10; k++) {\r\n    x++;\r\n}'; } >"$work/expected.c"
expect_bytes "$project/src/main.c" "$work/expected.c"
expect_bytes "$opened" <(crlf "int greeting;")

for folder in src res tmp; do [ -d "$project/$folder" ] || fail "missing folder $project/$folder"; done
expect_bytes "$project/make.bat" <(crlf "@echo off" "vmake new -p2 %1")
expect_file "$project/makefile"
[ -s "$project/makefile" ] || fail "the makefile is empty"
expect_file "$project/res/Filer.list"
head -n 3 "$project/res/root.inf" | tr -d '\r' >"$work/root.inf.head"
expect_bytes "$work/root.inf.head" <(printf '%s\n' application "Demo App" demo)

settings="$XDG_CONFIG_HOME/Vantrel.ini"
expect_file "$settings"
grep -q '^\[PreCodingLists\]' "$settings" || fail "no coding lists in $settings"
grep -q '=cywin' "$settings" || fail "the Include list in $settings lacks cywin"
grep -qF "$projects" "$settings" || fail "the projects folder is not kept in $settings"

# --- the saved file on the command line, relative to the folder the command starts in ------------
(cd "$projects" && VANTREL_PROGRAM="$program" VANTREL_SAMPLES="$source_dir/library" \
  exec "$source_dir/scripts/vantrel-launcher" Demo/src/main.c) >>"$work/program.log" 2>&1 &
program_pid=$!
await_window "$project/src/main.c"
focus "$window"
xdotool key --clearmodifiers ctrl+q         # a file just opened is saved: nothing to ask
wait_for "the program to end without a question" 20 has_ended
status=0
wait "$program_pid" || status=$?
program_pid=""
[ "$status" -eq 0 ] || fail "the program ended with $status"
expect_bytes "$project/src/main.c" "$work/expected.c"

# --- started again with nothing on its command line: the project comes back from File, Recent
# Projects ("&1", the newest), and "Open a C File" opens in its src folder -------------------------
VANTREL_PROGRAM="$program" VANTREL_SAMPLES="$source_dir/library" "$source_dir/scripts/vantrel-launcher" \
  >>"$work/program.log" 2>&1 &
program_pid=$!
await_window "Vantrel!!!"
main=$window
focus "$main"
xdotool key --clearmodifiers alt+f
sleep 0.5
xdotool key r
sleep 0.5
xdotool key 1
sleep 0.5
focus "$main"
xdotool key --clearmodifiers ctrl+o           # enabled only once a project is open
await_window "Open the Make.bat for your Project,  Not the c File"
focus "$window"
xdotool type --delay 20 -- "main.c"
opened="$project/src/main.c"
xdotool key Return
wait_for "the recent project's file in the main window's title" 20 opened_it
focus "$main"
xdotool key --clearmodifiers ctrl+q
wait_for "the program to end without a question" 20 has_ended
status=0
wait "$program_pid" || status=$?
program_pid=""
[ "$status" -eq 0 ] || fail "the program ended with $status"
grep -qF "Project1=$project" "$settings" || fail "the recent projects in $settings do not start with $project"

echo "The user session went through; the files on disk are as expected."
