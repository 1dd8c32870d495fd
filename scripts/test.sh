#!/usr/bin/env bash
# Installs what is missing, builds Quarvelo with its tests and runs them all:
#  1. the normal build: every test, the GUI ones under Xvfb;
#  2. the core again under AddressSanitizer and UBSan, with clang, and the
#     hall-of-fame file fuzzer for a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --test
jobs=$(nproc)

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --parallel "$jobs"
cmake --build build --target format-check

# GUI tests move the real mouse, so they always get a display of their own.
run_with_display() {
    xvfb-run -a -s "-screen 0 1920x1200x24 -nolisten tcp" "$@"
}
# No sound card in CI: SDL writes nowhere, the game plays silently.
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
run_with_display ctest --test-dir build --output-on-failure --parallel "$jobs" --timeout 300

CC=clang CXX=clang++ cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug \
    -DQUARVELO_GUI=OFF -DQUARVELO_BENCH=OFF -DQUARVELO_SANITIZE=ON -DQUARVELO_FUZZ=ON >/dev/null
cmake --build build-sanitize --parallel "$jobs"
if [[ -x build-sanitize/fuzz/fame_fuzzer ]]; then
    corpus=$(mktemp -d)
    cp fuzz/corpus/fame/* "$corpus"/
    build-sanitize/fuzz/fame_fuzzer -max_total_time="${FUZZ_SECONDS:-60}" -print_final_stats=1 \
        "$corpus" 2>&1 | tail -n 15
    rm -rf "$corpus"
fi
ctest --test-dir build-sanitize --output-on-failure --parallel "$jobs"
scripts/check-package.sh
