#!/usr/bin/env bash
# Builds everything and runs every test: the unit and screen tests under the
# address and undefined-behaviour sanitizers, and short fuzz runs with clang.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/ensure-deps.sh
jobs=$(nproc)

cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DVB_SANITIZE=ON -DVB_FUZZ=OFF >/dev/null
cmake --build build/test -j"$jobs"
(cd build/test && ctest --output-on-failure -j"$jobs")

# The real-window suite (Xvfb and xdotool): it says plainly when it cannot run.
set +e
bash tests/window/run.sh build/test
window_status=$?
set -e
if [ "$window_status" -ne 0 ] && [ "$window_status" -ne 77 ]; then
  echo "The real-window suite failed." >&2
  exit 1
fi

if command -v clang++ >/dev/null 2>&1; then
  cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
        -DVB_FUZZ_ONLY=ON >/dev/null
  cmake --build build/fuzz -j"$jobs"
  (cd build/fuzz && ctest --output-on-failure -L fuzz -j"$jobs")
else
  echo "clang++ not found: fuzz targets skipped"
fi
