#!/usr/bin/env bash
# Builds Quarvelo's Debian package with CPack from the install rules:
#   scripts/build-package.sh [BUILD_DIR]      (default build-package)
# An optimised build laid out as Debian has games (/usr/games, /usr/share,
# /usr/libexec), compiled with Debian's hardening flags. A new BUILD_DIR is
# configured without tests and benchmarks; the test build (build/, configured
# the same way) packages what it has already built. Prints the path of the
# .deb as its last line.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${1:-build-package}"
scripts/install-deps.sh >&2

source scripts/build-env.sh
mapfile -t options < <(package_options)
if [[ ! -f "$build_dir/CMakeCache.txt" ]]; then
    options+=(-DQUARVELO_TESTS=OFF -DQUARVELO_BENCH=OFF)
fi
configure "$build_dir" "${options[@]}"
cmake --build "$build_dir" --parallel "$(nproc)" --target quarvelo compressed_docs
rm -f "$build_dir"/quarvelo_*.deb
(cd "$build_dir" && cpack -G DEB >cpack.log 2>&1) || { cat "$build_dir/cpack.log" >&2; exit 1; }
deb=("$build_dir"/quarvelo_*.deb)
[[ -f "${deb[0]}" ]] || { echo "build-package.sh: cpack made no package" >&2; exit 1; }
realpath "${deb[0]}"
