#!/usr/bin/env bash
# Lumavane's idle CPU and its start-up time to the first shown window.
#
#   idle:     CPU time (utime + stime from /proc/<pid>/stat) of the started,
#             untouched program over 10 s, as a share of one core.
#   start-up: milliseconds from starting the program until its main window is
#             mapped on the X display, against a bare Qt window of the same
#             size; medians over RUNS runs each (default 10), taken in turn.
#
# Runs on a copy of the program folder of the build (LUMAVANE_BUILD_DIR,
# default build/) under its own Xvfb when no DISPLAY is set. Needs a C
# compiler, libx11-dev and pkg-config for the two small helpers it builds.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${LUMAVANE_BUILD_DIR:-$root/build}
runs=${RUNS:-10}
idle_seconds=${IDLE_SECONDS:-10}

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x900x24" "$0" "$@"
fi

[ -x "$build/dist/lumavane" ] || { echo "no program in $build/dist; build it first" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
mkdir "$work/program"
cp -a "$build/dist/." "$work/program/"
rm -f "$work/program/Language.ini"
program=$work/program/lumavane

cc -O2 -o "$work/mapwait" "$root/bench/mapwait.c" -lX11
# shellcheck disable=SC2046
c++ -O2 -fPIC -std=c++17 $(pkg-config --cflags Qt6Widgets) -o "$work/bare_window" \
    "$root/bench/bare_window.cpp" $(pkg-config --libs Qt6Widgets)

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Start-up. The first run of each writes Language.ini and warms the caches.
"$work/mapwait" "$program" >/dev/null
"$work/mapwait" "$work/bare_window" >/dev/null
: >"$work/lumavane.ms"
: >"$work/bare.ms"
: >"$work/ratio"
for ((i = 0; i < runs; i++)); do
    a=$("$work/mapwait" "$program")
    b=$("$work/mapwait" "$work/bare_window")
    echo "$a" >>"$work/lumavane.ms"
    echo "$b" >>"$work/bare.ms"
    awk -v a="$a" -v b="$b" 'BEGIN { printf "%.3f\n", a / b }' >>"$work/ratio"
done
startup=$(median <"$work/lumavane.ms")
bare=$(median <"$work/bare.ms")
ratio=$(median <"$work/ratio")

# Idle CPU, after start-up has settled.
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
"$program" &
pid=$!
sleep 3
t0=$(ticks "$pid")
sleep "$idle_seconds"
t1=$(ticks "$pid")
kill "$pid"
wait "$pid" 2>/dev/null || true
hz=$(getconf CLK_TCK)
idle=$(awk -v d=$((t1 - t0)) -v hz="$hz" -v s="$idle_seconds" 'BEGIN { printf "%.2f", 100 * d / hz / s }')

echo "start-up to first shown window: lumavane ${startup} ms, bare Qt window ${bare} ms," \
    "ratio ${ratio} (median of ${runs} pairs)"
echo "idle CPU over ${idle_seconds} s: ${idle} % of one core ($((t1 - t0)) ticks at ${hz} Hz)"
