#!/usr/bin/env bash
# Builds the programs and the disc (Release), installs the disc into a play
# directory with the installer (build/play/VINTAGE with extras30\,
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

# The installation, made by the installer (headless, with its defaults: the
# path C:\VINTAGE, the base game only), where drive C: stands for build/play.
# The first run installs; later runs keep the universe and system.30, so a
# season played goes on, and take only the game elements of a fresh
# installation made beside it.
installer="$here/build/release/install/install"
find_install() { find "$1" -maxdepth 1 -type d -iname vintage 2>/dev/null | head -n 1; }
mkdir -p "$here/build/play"
play=$(find_install "$here/build/play")
if [ -z "$play" ] || [ ! -f "$play/system.30" ]; then
  "$installer" --headless --source "$disc" --drive "C:=$here/build/play"
  play=$(find_install "$here/build/play")
else
  stage="$here/build/play-stage"
  rm -rf "$stage"
  mkdir -p "$stage"
  "$installer" --headless --source "$disc" --drive "C:=$stage" >/dev/null
  fresh=$(find_install "$stage")
  rm -rf "$play/extras30"
  mv "$fresh/extras30" "$play/extras30"
  find "$fresh" -maxdepth 1 -type f ! -iname system.30 -exec mv -f {} "$play/" \;
  rm -rf "$stage"
fi
# Without a vintage.cfg, setup's first run takes its defaults headless (the
# detected video card, the computer's own sound output), as the installer
# would run it.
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
