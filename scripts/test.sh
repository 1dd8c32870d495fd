#!/usr/bin/env bash
# Installs what is missing, builds Quarvelo with its tests and runs them all:
#  1. the normal build: every test, the GUI ones under Xvfb; then the tests of
#     window sizes, positions and the start-up log again under openbox, a
#     window manager, as a player's desktop shows the windows; then a game
#     played with keys on a Wayland display (weston), with GTK's Wayland
#     backend;
#  2. the whole program again, windows included, with clang under
#     AddressSanitizer and UBSan: the hall-of-fame file fuzzer for a bounded
#     time, then every test again, the GUI ones under Xvfb. Any error, and any
#     leak not listed in tests/sanitizer/lsan.supp, fails the test that shows
#     it.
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
run_with_display ctest --test-dir build --output-on-failure --parallel "$jobs" --timeout 300 \
    -LE 'wm|wayland'
run_with_display scripts/with-window-manager.sh \
    ctest --test-dir build --output-on-failure --timeout 300 -L wm
run_with_display scripts/with-wayland.sh \
    ctest --test-dir build --output-on-failure --timeout 300 -L wayland

CC=clang CXX=clang++ cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug \
    -DQUARVELO_BENCH=OFF -DQUARVELO_SANITIZE=ON -DQUARVELO_FUZZ=ON >/dev/null
cmake --build build-sanitize --parallel "$jobs"
if [[ -x build-sanitize/fuzz/fame_fuzzer ]]; then
    corpus=$(mktemp -d)
    cp fuzz/corpus/fame/* "$corpus"/
    build-sanitize/fuzz/fame_fuzzer -max_total_time="${FUZZ_SECONDS:-60}" -print_final_stats=1 \
        "$corpus" 2>&1 | tail -n 15
    rm -rf "$corpus"
fi
(
    # Leaks are checked when each test program exits. The suppressions name
    # only libraries below wxWidgets (see the file); for a leak's whole stack
    # through them, add fast_unwind_on_malloc=0 (the run takes twice as long).
    export ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1"
    export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizer/lsan.supp:print_suppressions=0"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    # Xvfb has no accessibility bus: GTK's bridge to it would only fail to
    # connect and leave its D-Bus buffers behind.
    export NO_AT_BRIDGE=1
    run_with_display ctest --test-dir build-sanitize --output-on-failure --parallel "$jobs" \
        --timeout 900 -LE 'wm|wayland'
)
scripts/check-package.sh
