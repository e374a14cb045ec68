#!/usr/bin/env bash
# Sets Lumavane up (packages, build) and starts it; arguments name a project.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
exec "${LUMAVANE_BUILD_DIR:-$root/build}/dist/lumavane" "$@"
