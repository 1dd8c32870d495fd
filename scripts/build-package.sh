#!/usr/bin/env bash
# Builds Quarvelo's Debian package with CPack from the install rules:
#   scripts/build-package.sh [BUILD_DIR]      (default build-package)
# A Release build of its own, without tests and benchmarks, laid out as
# Debian has games (/usr/games, /usr/share, /usr/libexec), compiled with
# Debian's hardening flags. Prints the path of the .deb as its last line.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${1:-build-package}"
scripts/install-deps.sh >&2

source scripts/build-env.sh
mapfile -t hardened < <(hardened_options)
configure "$build_dir" -DCMAKE_BUILD_TYPE=Release -DQUARVELO_TESTS=OFF -DQUARVELO_BENCH=OFF \
    "${hardened[@]}" -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games \
    -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON
cmake --build "$build_dir" --parallel "$(nproc)" --target quarvelo compressed_docs
rm -f "$build_dir"/quarvelo_*.deb
(cd "$build_dir" && cpack -G DEB >cpack.log 2>&1) || { cat "$build_dir/cpack.log" >&2; exit 1; }
deb=("$build_dir"/quarvelo_*.deb)
[[ -f "${deb[0]}" ]] || { echo "build-package.sh: cpack made no package" >&2; exit 1; }
realpath "${deb[0]}"
