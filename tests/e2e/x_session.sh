# Shared by the end-to-end scripts: a temporary folder, a virtual X server of their own, waiting
# for windows, keys and clicks; on failure a screenshot and the program's output in the artefact
# folder. The sourcing script sets $artefacts first and may add processes to stop to $helper_pids.
work=$(mktemp -d)
xvfb_pid=""
program_pid=""
helper_pids=()
mkdir -p "$artefacts"
rm -f "$artefacts/e2e-failure.png" "$artefacts/e2e-failure.xwd" "$artefacts/e2e-program.log"

cleanup() {
  local status=$?
  if [ "$status" -ne 0 ] && [ -n "${DISPLAY:-}" ]; then
    if command -v import >/dev/null; then
      import -window root "$artefacts/e2e-failure.png" 2>/dev/null && echo "screenshot: $artefacts/e2e-failure.png"
    elif command -v xwd >/dev/null; then
      xwd -root -silent -out "$artefacts/e2e-failure.xwd" && echo "screenshot: $artefacts/e2e-failure.xwd"
    fi
    if cp "$work/program.log" "$artefacts/e2e-program.log" 2>/dev/null; then
      echo "program output: $artefacts/e2e-program.log, its last lines:"
      tail -n 60 "$work/program.log"
    fi
  fi
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
  for pid in "${helper_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  exit 1
}

# Polls a command every tenth of a second until it succeeds or the time (seconds) runs out.
wait_for() {
  local what=$1 limit=$2
  shift 2
  local deadline=$((SECONDS + limit))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || fail "waited ${limit}s for $what"
    [ -z "$program_pid" ] || kill -0 "$program_pid" 2>/dev/null || fail "the program ended while waiting for $what"
    sleep 0.1
  done
}

# The visible window whose title is exactly the text given.
window_titled() {
  local pattern
  pattern="^$(printf '%s' "$1" | sed 's/[][\.*^$+?(){}|]/\\&/g')\$"
  xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n 1
}
is_shown() { [ -n "$(window_titled "$1")" ]; }
is_gone() { [ -z "$(window_titled "$1")" ]; }
# Waits for a window and leaves its id in $window.
await_window() {
  wait_for "the window \"$1\"" 20 is_shown "$1"
  window=$(window_titled "$1")
}

# The desktop has no window manager here: the test gives a window the keyboard as a click on its
# title bar would.
focus() { xdotool windowfocus --sync "$1"; }
click_at() { xdotool mousemove --sync --window "$1" "$2" "$3" click 1; }
# Replaces a field's text: click into it, select all, type.
type_into() {
  click_at "$1" "$2" "$3"
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 20 -- "$4"
}

# --- the X server -----------------------------------------------------------------------------
# The server picks a free display itself. The session-end test's servers take displays 60 to 99 by
# a lock file, and remove only the files of a display they hold, so none of them takes this one's.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
has_display() { [ -s "$work/display" ]; }
wait_for "the X server" 20 has_display
export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
answers() { xdotool getdisplaygeometry >/dev/null 2>&1; }
wait_for "the X server to answer" 20 answers
export QT_QPA_PLATFORM=xcb
unset QT_QPA_PLATFORMTHEME XDG_CURRENT_DESKTOP DESKTOP_SESSION
export XDG_CONFIG_HOME="$work/config"
export XDG_DATA_HOME="$work/data"
export XDG_RUNTIME_DIR="$work/runtime"
export XDG_STATE_HOME="$work/state"
export XDG_CACHE_HOME="$work/cache"
# Nothing the session runs (a build through Wine included) touches the real user's files.
export HOME="$work/user"
export WINEPREFIX="$work/wine"
mkdir -m 700 -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR" "$XDG_STATE_HOME" "$XDG_CACHE_HOME" "$HOME"


# File, "New Project": leaves the wizard's id in $window.
open_new_project() {
  focus "$1"
  xdotool key --clearmodifiers alt+f
  xdotool key n # "New Project"
  await_window "Setup a new project"
}

# Fills in the wizard (window, projects folder, name), creates the project and describes it in
# "Setup root.inf" as the application "Demo App" (program "demo", version 1.0.0), then saves it.
set_up_project() {
  local wizard=$1 info
  type_into "$wizard" 80 18 "$2"            # the projects folder at 41,8
  type_into "$wizard" 130 66 "$3"           # the project name at 73,56
  click_at "$wizard" 131 100                # "Create" at 94,88
  wait_for "the wizard to close" 20 is_gone "Setup a new project"

  await_window "Setup root.inf"
  info=$window
  focus "$info"
  click_at "$info" 140 18                   # the program type box at 112,8
  xdotool key Down Down                     # "application"
  type_into "$info" 268 58 "Demo App"       # the desktop name at 208,48
  type_into "$info" 268 98 "demo"           # the program name at 208,88
  type_into "$info" 268 138 "1.0.0"         # the version at 208,128
  click_at "$info" 213 252                  # "Compile" at 176,240
  click_at "$info" 293 252                  # "Save" at 256,240
  wait_for "Setup root.inf to close" 20 is_gone "Setup root.inf"
}
