#!/usr/bin/env bash
# Builds the programs and the disc (Release), installs the disc into a play
# directory the way the installer does (build/play/vintage with extras30\,
# teams30\VINTAGE\ and a default system.30) and starts the league program
# there in a window (through the launcher), with the disc as its CD. Under a machine without a
# display run it as `xvfb-run ./play.sh`.
set -euo pipefail
cd "$(dirname "$0")"
here=$(pwd)
bash tools/ensure-deps.sh
disc="$here/build/disc"
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DVB_TESTS=OFF -DVB_FUZZ=OFF -DVB_BENCH=OFF \
      -DVB_DISC_DIR="$disc" >/dev/null
cmake --build build/release -j"$(nproc)"

launcher="$here/build/release/main/program/vintage"
if [ ! -x "$launcher" ]; then
  echo "The launcher was not built ($launcher is missing)." >&2
  exit 1
fi
if [ ! -d "$disc/vintage" ]; then
  echo "The disc has not been written: the disc builder (tools/mkdisc, the build's 'disc' target)" >&2
  echo "should have written $disc. Build it with: cmake --build build/release --target disc" >&2
  exit 1
fi

# The installation: the game elements are refreshed from the disc on every
# run; the universe and system.30 are copied only once, so a season played
# goes on at the next run.
play="$here/build/play/vintage"
mkdir -p "$play/teams30"
rm -rf "$play/extras30"
cp -r "$disc/vintage/extras30" "$play/extras30"
# The record book template a general-manager challenge starts its book from.
records_set=$(find "$disc/vintage" -maxdepth 1 -type f -iname records.set | head -n 1)
if [ -n "$records_set" ]; then cp "$records_set" "$play/records.set"; fi
vintage_src=$(find "$disc/vintage/teams30" -maxdepth 1 -type d -iname vintage | head -n 1)
if [ -z "$vintage_src" ]; then
  echo "The disc has no VINTAGE universe under $disc/vintage/teams30 (the disc builder writes it)." >&2
  exit 1
fi
if [ -z "$(find "$play/teams30" -maxdepth 1 -type d -iname vintage | head -n 1)" ]; then
  cp -r "$vintage_src" "$play/teams30/VINTAGE"
fi
"$here/build/release/main/program/sysdefaults" "$play"
# The setup program's video drivers and test picture, refreshed from the disc.
# Without a vintage.cfg, setup's first run takes its defaults headless (the
# detected video card), as the installer would run it.
for f in "$disc/vintage"/*.mgd "$disc/vintage/test.lbm"; do
  if [ -e "$f" ]; then cp "$f" "$play/"; fi
done
if [ ! -e "$play/vintage.cfg" ]; then
  (cd "$play" && "$here/build/release/setup/setup" --defaults >/dev/null)
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "There is no display to open the program's window on." >&2
  echo "Run it on a desktop, or as: xvfb-run ./play.sh" >&2
  exit 1
fi
cd "$play"
# The launcher runs the league program and, when a game is handed over,
# the on-field stand-in (the fantasy draft: the draft stand-in), then the
# league program again.
exec "$launcher" "$disc"
