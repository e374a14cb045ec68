#!/usr/bin/env bash
# Builds the event page benchmark and runs it at 1,000, 10,000 and 100,000
# actions (or the counts given): how long the event script page takes to open
# until its action list is drawn, how long closing takes, and the peak memory
# of each run.
#
#   bench/event_page.sh [BUILD_DIR] [ROUNDS] [ACTIONS...]
#   (defaults: build, 5, 1000 10000 100000)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
rounds=${2:-5}
shift $(($# > 2 ? 2 : $#))
counts=("$@")
((${#counts[@]})) || counts=(1000 10000 100000)

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMAVANE_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --target bench_eventpage --parallel "$(nproc)" >/dev/null

for actions in "${counts[@]}"; do
    "$build/bench/bench_eventpage" "$actions" "$rounds"
done
