#!/usr/bin/env bash
# Builds the placeholder benchmark and runs it: setTextIntoVarInString on a
# message of 40,000 placeholders; it prints the median time for each value.
#
#   bench/placeholders.sh [BUILD_DIR] [PLACEHOLDERS] [ROUNDS]
#   (defaults: build, 40000, 5)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
placeholders=${2:-40000}
rounds=${3:-5}

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMAVANE_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --target bench_placeholders --parallel "$(nproc)" >/dev/null
"$build/bench/bench_placeholders" "$placeholders" "$rounds"
