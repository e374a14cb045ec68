#!/usr/bin/env bash
# Builds the fuzz targets with clang as libFuzzer programs (ASan, UBSan) in
# their own build folder and runs each for the given time, one after the
# other. The seeds of each target start its corpus in <build>/fuzz/corpus/;
# what a run finds lands in <build>/fuzz/findings/<target>/, to replay with
# <build>/fuzz/fuzz_<target> FILE. At the end it prints, per target, the
# executions, the corpus size and the number of findings.
#
#   fuzz/run.sh [SECONDS_PER_TARGET] [TARGET...]     (defaults: 60, all)
#   LUMAVANE_FUZZ_BUILD_DIR   build folder (default build-fuzz)
#   LUMAVANE_FUZZ_JOBS=N      N processes in libFuzzer's fork mode, which goes on
#                             after a finding; unset, a target stops at its first
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${LUMAVANE_FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${1:-60}
shift || true
targets=("$@")
((${#targets[@]})) || targets=(document inifile arguments placeholders)
mode=()
[ -n "${LUMAVANE_FUZZ_JOBS:-}" ] && mode=(-fork="$LUMAVANE_FUZZ_JOBS" -ignore_crashes=1)

command -v clang++ >/dev/null || { echo "clang++ is missing: apt-get install clang" >&2; exit 1; }
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DLUMAVANE_FUZZ=ON -DLUMAVANE_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target "${targets[@]/#/fuzz_}" >/dev/null

summary=()
for target in "${targets[@]}"; do
    corpus=$build/fuzz/corpus/$target
    findings=$build/fuzz/findings/$target
    mkdir -p "$corpus" "$findings"
    while IFS= read -r seed; do
        [ -n "$seed" ] || continue
        if [ -d "$seed" ]; then cp -r "$seed"/. "$corpus"/; else cp "$seed" "$corpus"/; fi
    done <"$build/fuzz/$target.seeds"
    dict=()
    [ -f "$root/fuzz/$target.dict" ] && dict=(-dict="$root/fuzz/$target.dict")
    log=$build/fuzz/$target.log
    echo "fuzzing $target for $seconds s (log: $log)"
    # Leaks are not what we look for, and Qt keeps some of its caches until exit.
    status=0
    "$build/fuzz/fuzz_$target" "$corpus" "${dict[@]}" "${mode[@]}" -max_len=4096 \
        -max_total_time="$seconds" -detect_leaks=0 -artifact_prefix="$findings/" \
        >"$log" 2>&1 || status=$?
    # The last status line counts every execution, in fork mode those of all jobs.
    runs=$(grep -oE '^#[0-9]+' "$log" | tail -1 | tr -d '#' || true)
    found=$(find "$findings" -type f | wc -l)
    summary+=("$(printf '%-13s %12s executions  %6s inputs in the corpus  %3s findings  (exit %s)' \
        "$target" "${runs:-0}" "$(find "$corpus" -type f | wc -l)" "$found" "$status")")
done
printf '%s\n' "${summary[@]}"
