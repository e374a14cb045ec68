#!/usr/bin/env bash
# Sets Lumavane up (packages, build) and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "${LUMAVANE_BUILD_DIR:-$root/build}" --output-on-failure --parallel "$(nproc)" "$@"
