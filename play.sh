#!/usr/bin/env bash
# Builds the programs (Release) and says what there is to run.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/ensure-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DVB_TESTS=OFF -DVB_FUZZ=OFF >/dev/null
cmake --build build/release -j"$(nproc)"
echo
echo "Built into build/release. The league program itself is not built yet;"
echo "what exists so far are the record, file and common-service libraries and their tests (./test.sh)."
