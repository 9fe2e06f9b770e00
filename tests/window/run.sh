#!/usr/bin/env bash
# The real-window suite: installs the built disc into a fresh play directory
# as ./play.sh does, starts the launcher in a window on a virtual X display
# (Xvfb), drives it with real pointer and key events (xdotool) and, after
# each step, checks that the program lives and that a dump of its window
# (xwd) shows the same pixels as the headless display's frame of the same
# steps (main --headless --script --frame).
#
#   tests/window/run.sh BUILD_DIR
#
# Exit status 0 when every step matched, 1 when one did not, 77 when the
# suite cannot run here (no Xvfb, xdotool or xwd, or Xvfb does not start).
set -uo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$here/build/test}" && pwd)
disc="$build/disc"
main="$build/main/program/main"
launcher="$build/main/program/vintage"
sysdefaults="$build/main/program/sysdefaults"
framecmp="$build/tools/framecmp"

skip() {
  echo "Real-window suite skipped: $*"
  exit 77
}
for tool in Xvfb xdotool xwd; do
  command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed (tools/ensure-deps.sh installs it)"
done
for f in "$main" "$launcher" "$sysdefaults" "$framecmp"; do
  [ -x "$f" ] || skip "$f has not been built"
done
[ -d "$disc/vintage" ] || skip "the disc has not been written into $disc"

work=$(mktemp -d /tmp/vb-window-XXXXXX)
xvfb_pid=""
launcher_pid=""
cleanup() {
  [ -n "$launcher_pid" ] && kill "$launcher_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  if [ "${keep:-0}" = 1 ]; then echo "The suite's files are kept in $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT

# The virtual display: the first free number from 91 on.
display=""
for n in $(seq 91 110); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
  Xvfb ":$n" -screen 0 1400x1100x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 1 50); do
    [ -e "/tmp/.X11-unix/X$n" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ -e "/tmp/.X11-unix/X$n" ] && kill -0 "$xvfb_pid" 2>/dev/null; then
    display=":$n"
    break
  fi
  kill "$xvfb_pid" 2>/dev/null
  xvfb_pid=""
done
[ -n "$display" ] || skip "Xvfb could not start"
export DISPLAY="$display"

# The installation, as ./play.sh makes it; the title sequence counts as
# seen, as after a first run, so the main menu comes up at once.
install_into() {
  mkdir -p "$1/teams30"
  cp -r "$disc/vintage/extras30" "$1/extras30"
  cp -r "$(find "$disc/vintage/teams30" -maxdepth 1 -type d -iname vintage | head -n 1)" "$1/teams30/VINTAGE"
  "$sysdefaults" "$1"
  printf '\001' | dd of="$1/system.30" bs=1 seek=89 conv=notrunc status=none
}
install_into "$work/clean"
cp -r "$work/clean" "$work/play"

# The program's window shows the screen at twice its size (the default scale).
scale=2
script="$work/script.txt"
: >"$script"
failures=0
step_number=0

# A sanitized build's leak check counts the X and D-Bus libraries' own
# start-up allocations, and its exit status would make the launcher start
# the league program again: it is left off for the window run.
(cd "$work/play" && ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" exec "$launcher" "$disc" \
  >"$work/launcher.log" 2>&1) &
launcher_pid=$!
window=""
for _ in $(seq 1 100); do
  window=$(xdotool search --name "^Vintage Baseball$" 2>/dev/null | head -n 1)
  [ -n "$window" ] && break
  sleep 0.2
done
if [ -z "$window" ]; then
  echo "FAIL: the program's window did not appear"
  cat "$work/launcher.log"
  exit 1
fi
xdotool windowfocus --sync "$window" 2>/dev/null || true

alive() {
  kill -0 "$launcher_pid" 2>/dev/null && pgrep -P "$launcher_pid" >/dev/null 2>&1
}
# Real events, and the same steps for the headless run.
move() {
  xdotool mousemove --window "$window" $(($1 * scale + scale / 2)) $(($2 * scale + scale / 2))
  echo "move $1 $2" >>"$script"
}
click() {
  move "$1" "$2"
  xdotool click 1
  echo "press" >>"$script"
  echo "release" >>"$script"
}
right_click() {
  move "$1" "$2"
  xdotool click 3
  echo "press right" >>"$script"
  echo "release right" >>"$script"
}
key() {
  xdotool key --clearmodifiers "$1"
  local name
  case "$1" in
    Escape) name=esc ;; Return) name=enter ;; Up) name=up ;; Down) name=down ;; Left) name=left ;; Right) name=right ;;
    *) name="$1" ;;
  esac
  echo "key $name" >>"$script"
  # A person's pause between two keys; the headless run sees it as a step too.
  sleep 0.15
  echo "wait 150" >>"$script"
}
# Compares the window with the headless frame of the steps so far, with
# bounded retries while the window catches up (fades, a frame not yet shown).
check() {
  step_number=$((step_number + 1))
  local what="$1" ref="$work/ref-$step_number" frame="$work/frame-$step_number.png"
  if ! alive; then
    echo "FAIL [$step_number] $what: the program is no longer running"
    cat "$work/launcher.log"
    failures=$((failures + 1))
    return
  fi
  rm -rf "$ref"
  cp -r "$work/clean" "$ref"
  (cd "$ref" && timeout 120 "$main" --headless --no-sound --script="$script" --frame="$frame" "$disc" >/dev/null 2>&1)
  if [ ! -f "$frame" ]; then
    echo "FAIL [$step_number] $what: the headless run wrote no frame"
    failures=$((failures + 1))
    return
  fi
  local result=""
  for _ in $(seq 1 30); do
    xwd -silent -id "$window" >"$work/window-$step_number.xwd" 2>/dev/null &&
      result=$("$framecmp" "$work/window-$step_number.xwd" "$frame" --png "$work/window-$step_number.png" 2>&1) &&
      break
    sleep 0.2
  done
  if [ "${result%% *}" = "0" ]; then
    echo "ok   [$step_number] $what"
  else
    echo "FAIL [$step_number] $what: $result"
    keep=1
    failures=$((failures + 1))
  fi
}

echo "Real-window suite on display $DISPLAY"
move 600 400
check "the main menu"
titles=(Main League Season Manager Utilities Help Opt)
for k in 0 1 2 3 4 5 6; do
  key Escape
  for _ in $(seq 1 "$k"); do key Right; done
  check "the ${titles[$k]} pull-down by keys"
  key Escape
  check "the main menu again after Esc from ${titles[$k]}"
done
# By the pointer: a click on a title opens its pull-down at its first
# item, which stays selected while the pointer moves without a button; with
# the button held the highlight follows the pointer.
for t in "37 12" "229 12" "451 12"; do
  set -- $t
  click "$1" "$2"
  check "a pull-down opened by a click on the title at ($1, $2)"
  move "$1" 83
  check "the pointer moved over the items with no button held"
  key Escape
  check "the main menu after Esc"
done
# The roster: Manager "Player Roster", the first team of the chooser, a
# right click on the first player opens his card; "Main Menu" from the
# menu bar goes back.
key Escape
key Right
key Right
key Right
key Return
check "the team chooser of Player Roster"
click 88 127
check "the player roster"
right_click 60 112
check "the player's card after a right click on him"
key Escape
for _ in 1 2 3 4 5; do key Down; done
key Return
check "the main menu again through the menu bar's Main Menu"

# A message box over a button: "Stadium Histories" is not available yet;
# Return takes the box away and presses nothing beneath.
click 424 132
check "the NOT AVAILABLE box"
move 200 130
key Return
check "the main menu after Return over the Exhibition Game button"

# Exit to System ends the launcher with status 0.
key Escape
key Up
check "Exit to System selected in the Main pull-down"
xdotool key --clearmodifiers Return
for _ in $(seq 1 50); do
  kill -0 "$launcher_pid" 2>/dev/null || break
  sleep 0.2
done
if kill -0 "$launcher_pid" 2>/dev/null; then
  echo "FAIL: Exit to System did not end the program"
  xwd -silent -id "$window" >"$work/window-exit.xwd" 2>/dev/null && "$framecmp" "$work/window-exit.xwd" "$work/frame-1.png" --png "$work/window-exit.png"
  keep=1
  failures=$((failures + 1))
else
  wait "$launcher_pid"
  status=$?
  launcher_pid=""
  if [ "$status" -eq 0 ]; then echo "ok   Exit to System ended the launcher"; else
    echo "FAIL: the launcher ended with status $status"
    failures=$((failures + 1))
  fi
fi

if [ "$failures" -gt 0 ]; then
  echo "Real-window suite: $failures step(s) failed"
  exit 1
fi
echo "Real-window suite: every step matched its headless frame"
