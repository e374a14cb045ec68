#!/usr/bin/env bash
# Lumavane's start-up time to the first shown window and its idle CPU, each
# against the least a Qt program spends on the same.
#
#   start-up: milliseconds from starting the program until its main window is
#             mapped on the X display; medians over RUNS runs each (default
#             10), taken in turn with two yardsticks: the floor window
#             (bench/floor_window.cpp: what the main window shows at once,
#             made the quickest way Qt offers; goal: at most 1.0) and a bare
#             Qt window of the same size (goal: at most 1.3). Each ratio is
#             the median of the rounds' ratios. The program starts as it
#             does once it has been closed: the first run is closed as a
#             user closes it, so that the later ones find its place and the
#             widths its captions need remembered. A first start, with
#             nothing remembered, is measured in the same rounds.
#   idle:     CPU time (all threads, /proc/<pid>/task/*/schedstat) of the
#             started, untouched program over IDLE_SECONDS (default 20, in
#             rounds of 5 s), side by side with the floor: the bare window
#             running an empty timer at the main window's 7 ms; the median of
#             the rounds' ratios (goal: at most 1.2).
#   idle with the event page open: the same, for the main window that has
#             opened the event page on a project whose first event holds
#             PAGE_ACTIONS (default 1000) actions, with that event selected
#             (bench/eventpage_idle.cpp; goal: at most 1.1).
#
# Runs on a copy of the program folder of the build (LUMAVANE_BUILD_DIR,
# default build/) under its own Xvfb when no DISPLAY is set; builds the
# benchmark programs there (LUMAVANE_BUILD_BENCH). Needs a C compiler,
# libx11-dev and pkg-config for the two small helpers it builds.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${LUMAVANE_BUILD_DIR:-$root/build}
runs=${RUNS:-10}
idle_seconds=${IDLE_SECONDS:-20}
page_actions=${PAGE_ACTIONS:-1000}

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x900x24" "$0" "$@"
fi

[ -x "$build/dist/lumavane" ] || { echo "no program in $build/dist; build it first" >&2; exit 1; }
cmake -S "$root" -B "$build" -DLUMAVANE_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --target eventpage_idle bench_floorwindow --parallel "$(nproc)" >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
# The program's settings, kept apart from the user's.
export XDG_CONFIG_HOME=$work/config
mkdir "$work/program"
cp -a "$build/dist/." "$work/program/"
rm -f "$work/program/Language.ini"
program=$work/program/lumavane

cc -O2 -o "$work/mapwait" "$root/bench/mapwait.c" -lX11
# The floor window at the size the main window is shown at.
floor_window=("$build/bench/bench_floorwindow" "$work/program/design.dll"
    "$("$work/mapwait" --size "$program")")
# shellcheck disable=SC2046
c++ -O2 -fPIC -std=c++17 $(pkg-config --cflags Qt6Widgets) -o "$work/bare_window" \
    "$root/bench/bare_window.cpp" $(pkg-config --libs Qt6Widgets)

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Start-up. The first run of each writes Language.ini and warms the caches.
"$work/mapwait" --close "$program" >/dev/null
"$work/mapwait" "${floor_window[@]}" >/dev/null
"$work/mapwait" "$work/bare_window" >/dev/null
: >"$work/lumavane.ms"
: >"$work/first.ms"
: >"$work/floor.ms"
: >"$work/bare.ms"
: >"$work/floor.ratio"
: >"$work/first.ratio"
: >"$work/bare.ratio"
for ((i = 0; i < runs; i++)); do
    a=$("$work/mapwait" "$program")
    rm -rf "$work/fresh"
    n=$(XDG_CONFIG_HOME=$work/fresh "$work/mapwait" "$program")
    f=$("$work/mapwait" "${floor_window[@]}")
    b=$("$work/mapwait" "$work/bare_window")
    echo "$a" >>"$work/lumavane.ms"
    echo "$n" >>"$work/first.ms"
    echo "$f" >>"$work/floor.ms"
    echo "$b" >>"$work/bare.ms"
    awk -v a="$a" -v f="$f" 'BEGIN { printf "%.3f\n", a / f }' >>"$work/floor.ratio"
    awk -v a="$n" -v f="$f" 'BEGIN { printf "%.3f\n", a / f }' >>"$work/first.ratio"
    awk -v a="$a" -v b="$b" 'BEGIN { printf "%.3f\n", a / b }' >>"$work/bare.ratio"
done
startup=$(median <"$work/lumavane.ms")
first=$(median <"$work/first.ms")
floor_ms=$(median <"$work/floor.ms")
bare=$(median <"$work/bare.ms")
floor_ratio=$(median <"$work/floor.ratio")
first_ratio=$(median <"$work/first.ratio")
bare_ratio=$(median <"$work/bare.ratio")

# Idle CPU, after start-up has settled: the program started as PID and the
# floor over the same seconds, in rounds of 5 s; sets idle_report (both as
# shares of one core and the median of the rounds' ratios), then ends both.
cpu_ns() { awk '{ ns += $1 } END { print ns }' /proc/"$1"/task/*/schedstat; }
share() { awk -v ns="$1" -v s=$((rounds * 5)) 'BEGIN { printf "%.3f", 100 * ns / 1e9 / s }'; }
rounds=$(((idle_seconds + 4) / 5))
measure_idle() {
    local pid=$1 floor_pid i t0 f0 t f idle_ns=0 floor_ns=0
    "$work/bare_window" --idle-timer &
    floor_pid=$!
    sleep 3
    : >"$work/idle.ratio"
    for ((i = 0; i < rounds; i++)); do
        t0=$(cpu_ns "$pid")
        f0=$(cpu_ns "$floor_pid")
        sleep 5
        t=$(($(cpu_ns "$pid") - t0))
        f=$(($(cpu_ns "$floor_pid") - f0))
        idle_ns=$((idle_ns + t))
        floor_ns=$((floor_ns + f))
        awk -v a="$t" -v b="$f" 'BEGIN { printf "%.3f\n", a / b }' >>"$work/idle.ratio"
    done
    kill "$pid" "$floor_pid"
    wait "$pid" "$floor_pid" 2>/dev/null || true
    idle_report="lumavane $(share "$idle_ns") %, bare window with an empty 7 ms timer"
    idle_report+=" $(share "$floor_ns") % of one core, ratio $(median <"$work/idle.ratio")"
}
"$program" &
measure_idle $!
program_idle=$idle_report
"$build/bench/eventpage_idle" "$work/program" "$page_actions" &
measure_idle $!
page_idle=$idle_report

echo "start-up to first shown window: lumavane ${startup} ms, floor window ${floor_ms} ms," \
    "bare Qt window ${bare} ms (medians of ${runs} rounds)"
echo "  ratio to the floor window ${floor_ratio} (goal <= 1.0), to the bare window" \
    "${bare_ratio} (goal <= 1.3)"
echo "a first start, nothing remembered: lumavane ${first} ms, ratio to the floor window" \
    "${first_ratio}"
echo "idle CPU over $((rounds * 5)) s: ${program_idle} (median of ${rounds} rounds; goal <= 1.2)"
echo "idle CPU over $((rounds * 5)) s with the event page open on ${page_actions} actions and the" \
    "event selected: ${page_idle} (median of ${rounds} rounds; goal <= 1.1)"
