#!/usr/bin/env bash
# Builds the plugin view benchmark and runs it on the offscreen platform: a
# project of ACTIONS actions in the main window with the plugin view open;
# it prints what showing and updating the view and a keystroke cost the GUI
# thread, as medians over ROUNDS.
#
#   bench/codeview.sh [BUILD_DIR] [ACTIONS] [ROUNDS]   (defaults: build, 10000, 9)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
actions=${2:-10000}
rounds=${3:-9}

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMAVANE_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --target bench_codeview lumavane_runtime --parallel "$(nproc)" >/dev/null

# The program keeps Language.ini beside itself: a copy of its folder.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$build/dist" "$work/program"
rm -f "$work/program/Language.ini"
QT_QPA_PLATFORM=offscreen "$build/bench/bench_codeview" "$work/program" "$actions" "$rounds"
