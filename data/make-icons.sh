#!/usr/bin/env bash
# Renders Quarvelo's icon, icons/hicolor/scalable/apps/quarvelo.svg, into the
# PNG sizes of the hicolor theme next to it, with rsvg-convert (Debian package
# librsvg2-bin). The PNGs are committed, so neither the build nor the package
# needs rsvg; run this only after changing the SVG. The same PNGs are compiled
# into the program as its window icons.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
svg="$here/icons/hicolor/scalable/apps/quarvelo.svg"
command -v rsvg-convert >/dev/null || {
    echo "make-icons.sh: rsvg-convert is missing (apt-get install librsvg2-bin)" >&2
    exit 1
}
for size in 16 22 24 32 48 64 128 256; do
    dir="$here/icons/hicolor/${size}x${size}/apps"
    mkdir -p "$dir"
    rsvg-convert --width "$size" --height "$size" --format png --output "$dir/quarvelo.png" "$svg"
done
