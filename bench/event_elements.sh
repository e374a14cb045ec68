#!/usr/bin/env bash
# Builds the event elements benchmark and runs it: projects of 10,000,
# 100,000 and 200,000 event elements with distinct unknown ids are opened,
# read, read as check and compile read them, and checked; it prints each
# step's median time per size.
#
#   bench/event_elements.sh [BUILD_DIR] [ROUNDS] [COUNT...]
#   (defaults: build, 3, 10000 100000 200000)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
rounds=${2:-3}
shift $(($# < 2 ? $# : 2))

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMAVANE_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --target bench_eventelements --parallel "$(nproc)" >/dev/null
"$build/bench/bench_eventelements" "$rounds" "$@"
