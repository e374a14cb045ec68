#!/usr/bin/env bash
# Renders the program's icon at the icon theme's sizes (needs librsvg2-bin).
# The PNGs are kept in the tree, so building never needs this.
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 22 24 32 48 64 128 256; do
    rsvg-convert -w "$size" -h "$size" lumavane.svg -o "lumavane-$size.png"
done
