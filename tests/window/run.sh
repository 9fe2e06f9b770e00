#!/usr/bin/env bash
# The real-window suite: installs the built disc into a fresh play directory
# as ./play.sh does, starts the launcher in a window on a virtual X display
# (Xvfb), drives it with real pointer and key events (xdotool) and, after
# each step, checks that the program lives and that a dump of its window
# (xwd) shows the same pixels as the headless display's frame of the same
# steps (main --headless --script --frame). A game handed over goes to the
# on-field stand-in's window and back; the headless frame of such a step
# runs each program of the hand-over in turn (main, onfield, main) with its
# part of the steps. Every program runs with one seed, so the games played
# are the same in the window and headless.
#
# The walk is gone through twice: first only to write down each step's
# headless run, which then go on in the background (three at a time) while
# the second time through drives the window and compares.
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
onfield="$build/main/program/onfield"
sysdefaults="$build/main/program/sysdefaults"
framecmp="$build/tools/framecmp"

skip() {
  echo "Real-window suite skipped: $*"
  exit 77
}
for tool in Xvfb xdotool xwd; do
  command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed (tools/ensure-deps.sh installs it)"
done
for f in "$main" "$launcher" "$onfield" "$sysdefaults" "$framecmp"; do
  [ -x "$f" ] || skip "$f has not been built"
done
[ -d "$disc/vintage" ] || skip "the disc has not been written into $disc"

work=$(mktemp -d /tmp/vb-window-XXXXXX)
xvfb_pid=""
launcher_pid=""
refs_pid=""
cleanup() {
  [ -n "$refs_pid" ] && kill "$refs_pid" 2>/dev/null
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
seed=4242
failures=0
step_number=0
# record: only the headless steps are written down; live: the window is driven.
mode=record
# The steps of the headless runs, one file per program of the hand-overs.
segment=1
echo main >"$work/seg-1.program"
: >"$work/seg-1.txt"

emit() {
  [ "$mode" = record ] && echo "$*" >>"$work/seg-$segment.txt"
  return 0
}
live() { [ "$mode" = live ]; }

alive() {
  kill -0 "$launcher_pid" 2>/dev/null && pgrep -P "$launcher_pid" >/dev/null 2>&1
}
# Real events, and the same steps for the headless run.
last_move="0 0"
move() {
  live && xdotool mousemove --window "$window" $(($1 * scale + scale / 2)) $(($2 * scale + scale / 2))
  emit "move $1 $2"
  last_move="$1 $2"
}
click() {
  move "$1" "$2"
  live && xdotool click 1
  emit "press"
  emit "release"
}
right_click() {
  move "$1" "$2"
  live && xdotool click 3
  emit "press right"
  emit "release right"
}
key() {
  live && xdotool key --clearmodifiers "$1"
  local name
  case "$1" in
    Escape) name=esc ;; Return) name=enter ;; Up) name=up ;; Down) name=down ;; Left) name=left ;; Right) name=right ;;
    *) name="$1" ;;
  esac
  emit "key $name"
  # A person's pause between two keys; the headless run sees it as a step too.
  live && sleep 0.15
  emit "wait 150"
}
# Time that passes for the program (a game played on the field, league days
# in the background): $1 seconds; the headless run sees it as a pause of its
# clock. Work that goes on poll by poll rather than by the clock (league
# days played in the background) needs polls too: $2 of them, each a move
# of the pointer to where it is.
pass_time() {
  live && sleep "$1"
  emit "wait $(($1 * 1000))"
  if [ "$mode" = record ] && [ -n "${2:-}" ]; then
    yes "move $last_move" | head -n "$2" >>"$work/seg-$segment.txt"
  fi
}
# The game is handed over to the program named (onfield, or main again): its
# window is the one driven from here on; the headless run goes on with that
# program and the steps that follow.
hand_over_to() {
  if [ "$mode" = record ]; then
    segment=$((segment + 1))
    echo "$1" >"$work/seg-$segment.program"
    : >"$work/seg-$segment.txt"
    return
  fi
  local name="^Vintage Baseball$" found=""
  [ "$1" = onfield ] && name="^Vintage Baseball - On the Field$"
  for _ in $(seq 1 150); do
    found=$(xdotool search --name "$name" 2>/dev/null | head -n 1)
    [ -n "$found" ] && break
    found=""
    sleep 0.1
  done
  if [ -z "$found" ]; then
    echo "FAIL: the window of $1 did not appear after the hand-over"
    failures=$((failures + 1))
    return
  fi
  window=$found
  xdotool windowfocus --sync "$window" 2>/dev/null || true
}
# Record: the headless run of the steps so far is written down. Live:
# compares the window with that run's frame, with bounded retries while the
# window catches up (fades, a frame not yet shown).
check() {
  step_number=$((step_number + 1))
  local what="$1" plan="$work/plan-$step_number" frame="$work/frame-$step_number.png"
  if [ "$mode" = record ]; then
    mkdir -p "$plan"
    cp "$work"/seg-*.txt "$work"/seg-*.program "$plan/"
    echo "$segment" >"$plan/segments"
    return
  fi
  if ! alive; then
    echo "FAIL [$step_number] $what: the program is no longer running"
    cat "$work/launcher.log"
    failures=$((failures + 1))
    return
  fi
  for _ in $(seq 1 3000); do
    [ -e "$plan/done" ] && break
    sleep 0.1
  done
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
    echo "ok   [$step_number] $what (${SECONDS}s)"
  else
    echo "FAIL [$step_number] $what: $result"
    keep=1
    failures=$((failures + 1))
  fi
}

# One written-down headless run: a fresh installation, then each program of
# the hand-overs with its steps; the last one writes the frame. A sanitized
# build's leak check counts the X and D-Bus libraries' own start-up
# allocations, and its exit status would make the launcher start the league
# program again: it is left off for the window suite.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
cat >"$work/ref.sh" <<REF
#!/usr/bin/env bash
n=\$1
plan="$work/plan-\$n"
dir="$work/ref-\$n"
rm -rf "\$dir"
cp -r "$work/clean" "\$dir"
count=\$(cat "\$plan/segments")
for s in \$(seq 1 "\$count"); do
  program="$build/main/program/\$(cat "\$plan/seg-\$s.program")"
  frame=""
  [ "\$s" = "\$count" ] && frame="--frame=$work/frame-\$n.png"
  (cd "\$dir" && timeout 300 "\$program" --headless --no-sound --seed=$seed --script="\$plan/seg-\$s.txt" \$frame \\
    "$disc" >/dev/null 2>&1)
done
rm -rf "\$dir"
touch "\$plan/done"
REF
chmod +x "$work/ref.sh"

walk() {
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

# Stadium Histories: the stadium chooser, Return on it, the stadium's
# history and its MAIN MENU button back.
click 424 132
check "the stadium chooser of Stadium Histories"
move 200 130
key Return
check "a stadium's history after Return on the chooser"
click 557 465
check "the main menu again from the stadium history"

# A message box over a button: League "Add/Remove Teams" warns first;
# Return with the pointer over the Exhibition Game button takes the box
# away and presses nothing beneath; the screen comes up.
key Escape
key Right
key Down
key Down
key Down
key Return
move 200 130
key Return
check "Add/Remove Teams after Return took its warning away over a button"
key Escape
for _ in 1 2 3 4 5; do key Down; done
key Return
check "the main menu again through the menu bar's Main Menu"


  # An exhibition game: the two teams, the time machine, the configuration,
  # the pre-game options and PLAY BALL on the line-up cards hand it over;
  # the stand-in shows it in its window, P plays it, its line score fills
  # and the final score waits for a key; then the league program is back.
  click 222 132
  click 88 127
  click 88 161
  check "the time machine of an exhibition game"
  click 444 322
  click 200 465
  check "the pre-game options"
  click 240 465
  check "the line-up cards"
  click 130 465
  hand_over_to onfield
  check "the on-field stand-in's window with the teams and its question"
  key p
  pass_time 3
  check "the final score in the on-field stand-in's window"
  key space
  hand_over_to main
  move 610 400
  pass_time 3
  check "the main menu again after the game came back"

  # Play League Games: the season set-up, the days to play up to, PLAY
  # BALL, and the watch view of the league while they are played.
  key Escape
  key Right
  key Right
  key Return
  check "the season set-up of Play League Games"
  click 363 178
  click 320 422
  pass_time 6 4000
  check "the watch view after two league days"

  # Exit to System, chosen in the Main pull-down.
  key Escape
  key Up
  check "Exit to System selected in the Main pull-down"
}

# The first time through writes down the headless runs, which then go on
# in the background while the second drives the window: the long ones (the
# league days played poll by poll) first, the rest in the order they are
# needed.
walk
order() {
  local n
  for n in $(seq 1 "$step_number"); do [ "$(cat "$work/plan-$n"/seg-*.txt | wc -l)" -gt 1000 ] && echo "$n"; done
  for n in $(seq 1 "$step_number"); do [ "$(cat "$work/plan-$n"/seg-*.txt | wc -l)" -gt 1000 ] || echo "$n"; done
}
order | xargs -P 3 -n 1 "$work/ref.sh" >/dev/null 2>&1 &
refs_pid=$!
mode=live
step_number=0

# The installation as the user runs it: the launcher with the league
# program's window; the seed is passed on to every program it runs.
(cd "$work/play" && exec "$launcher" "$disc" --seed=$seed >"$work/launcher.log" 2>&1) &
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

echo "Real-window suite on display $DISPLAY"
walk

# Exit to System ends the launcher with status 0.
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
