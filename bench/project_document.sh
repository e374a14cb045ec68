#!/usr/bin/env bash
# Builds the project document benchmark and runs it: a project with 3 events
# x 10,000 actions is opened, read, written back and saved; it prints each
# step's median time and the run's peak memory.
#
#   bench/project_document.sh [BUILD_DIR] [ACTIONS_PER_EVENT] [ROUNDS]
#   (defaults: build, 10000, 5)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
actions=${2:-10000}
rounds=${3:-5}

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMAVANE_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --target bench_projectdocument --parallel "$(nproc)" >/dev/null
bench=$build/bench/bench_projectdocument

if [ -x /usr/bin/time ]; then
    /usr/bin/time -f 'whole run: %e s wall, %M KB peak memory' "$bench" "$actions" "$rounds"
else
    "$bench" "$actions" "$rounds"
fi
