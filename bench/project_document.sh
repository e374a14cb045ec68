#!/usr/bin/env bash
# Builds the project document benchmark and runs it: a project with 3 events
# x 10,000 actions is opened, read, written back and saved; it prints each
# step's median time and the run's peak memory.
#
# Then it sets one open and checked save of that project (a process that
# only opens the file and saves it, reading the bytes back before they
# replace the file) against xmllint parsing the same file and writing it in
# the same encoding:
#   xmllint --noblanks --encode windows-1251 --output OUT IN
# which writes the same bytes. Both run ROUNDS times, in turn; it prints the
# median wall time and peak memory (maximum resident set) of each, and the
# ratios: of the time the median of the pairs' ratios, of the memory the
# ratio of the medians (goals: at most 1.0 and 1.5). Needs xmllint
# (libxml2-utils) and /usr/bin/time (time).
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

if ! command -v xmllint >/dev/null || [ ! -x /usr/bin/time ]; then
    echo "against xmllint: needs xmllint and /usr/bin/time (apt-get install libxml2-utils time)" >&2
    exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
project=$work/project.lvx
"$bench" --make "$project" "$actions"

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Prints the wall time in ms and the peak memory in KB of the command.
measure() {
    local start end
    start=$EPOCHREALTIME
    /usr/bin/time -f '%M' -o "$work/peak" "$@"
    end=$EPOCHREALTIME
    awk -v s="$start" -v e="$end" -v kb="$(cat "$work/peak")" 'BEGIN { printf "%.1f %d\n", (e - s) * 1000, kb }'
}

: >"$work/ours"
: >"$work/xmllint"
: >"$work/time.ratio"
for ((i = 0; i < rounds; i++)); do
    read -r ours_ms ours_kb < <(measure "$bench" --open-save "$project" "$work/saved.lvx")
    read -r xmllint_ms xmllint_kb < <(measure xmllint --noblanks --encode windows-1251 \
        --output "$work/xmllint.lvx" "$project")
    echo "$ours_ms $ours_kb" >>"$work/ours"
    echo "$xmllint_ms $xmllint_kb" >>"$work/xmllint"
    awk -v a="$ours_ms" -v b="$xmllint_ms" 'BEGIN { printf "%.3f\n", a / b }' >>"$work/time.ratio"
done
ours_ms=$(cut -d' ' -f1 "$work/ours" | median)
ours_kb=$(cut -d' ' -f2 "$work/ours" | median)
xmllint_ms=$(cut -d' ' -f1 "$work/xmllint" | median)
xmllint_kb=$(cut -d' ' -f2 "$work/xmllint" | median)
time_ratio=$(median <"$work/time.ratio")
memory_ratio=$(awk -v a="$ours_kb" -v b="$xmllint_kb" 'BEGIN { printf "%.2f", a / b }')
same=$(cmp -s "$work/saved.lvx" "$work/xmllint.lvx" && echo "the same bytes" || echo "different bytes")

echo "open and checked save against xmllint --noblanks --encode windows-1251 --output OUT IN" \
    "($(stat -c %s "$project") bytes, $same written, median of $rounds runs each):"
echo "  time:        lumavane ${ours_ms} ms, xmllint ${xmllint_ms} ms, ratio ${time_ratio} (goal <= 1.0)"
echo "  peak memory: lumavane ${ours_kb} KB, xmllint ${xmllint_kb} KB, ratio ${memory_ratio} (goal <= 1.5)"
