#!/usr/bin/env bash
# Installs what is missing, builds Quarvelo with its tests and runs them all:
#  1. the normal build, with the benchmarks: every test, two at a time, each
#     GUI test on an X display of its own (tests/support/own_display.h); the
#     window tests that a window manager changes once more under openbox, and
#     a game played with keys on a Wayland display (weston), and one heard
#     through a screen reader's side of the accessibility bus (tests/speech);
#  2. the whole program again, windows included, with clang under
#     AddressSanitizer and UBSan: the hall-of-fame file fuzzer for a bounded
#     time, then every test but the window-manager, Wayland and screen-reader
#     ones again. Any error, and any leak not listed in
#     tests/sanitizer/lsan.supp, fails the test that shows it;
#  3. the Debian package, made from the build of stage 1 (configured as the
#     package is) and checked (scripts/check-package.sh).
# Each stage's time is printed at the end. Builds go through ccache, so a
# second run rebuilds only what changed. scripts/quick-test.sh is the short
# loop for a change.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/build-env.sh

stage_times=()
# stage NAME COMMAND...: runs a command as one stage of the run and notes
# its time.
stage() {
    local name=$1 start=$SECONDS
    shift
    echo "== $name"
    "$@"
    stage_times+=("$(printf '%-34s %5d s' "$name" $((SECONDS - start)))")
}
report_stages() {
    echo "== time per stage"
    printf '%s\n' "${stage_times[@]}"
    echo "total                              $(printf '%5d' "$SECONDS") s"
}
trap report_stages EXIT

stage "packages" scripts/install-deps.sh --test
jobs=$(nproc)

build() {
    configure_test_build
    cmake --build build --parallel "$jobs"
    cmake --build build --target format-check
}
stage "build" build

stage "tests" ctest --test-dir build --output-on-failure --parallel "$jobs" --timeout 300

sanitizer_build() {
    # Line tables are all a sanitizer's report needs of the debugging
    # information, and a third of the time to compile.
    CC=clang CXX=clang++ configure build-sanitize -DCMAKE_BUILD_TYPE=Debug \
        -DCMAKE_CXX_FLAGS_DEBUG=-gline-tables-only \
        -DQUARVELO_BENCH=OFF -DQUARVELO_SANITIZE=ON -DQUARVELO_FUZZ=ON
    cmake --build build-sanitize --parallel "$jobs"
}
stage "sanitizer build" sanitizer_build

fuzz() {
    local corpus
    [[ -x build-sanitize/fuzz/fame_fuzzer ]] || return 0
    corpus=$(mktemp -d)
    cp fuzz/corpus/fame/* "$corpus"/
    build-sanitize/fuzz/fame_fuzzer -max_total_time="${FUZZ_SECONDS:-60}" -print_final_stats=1 \
        "$corpus" 2>&1 | tail -n 15
    rm -rf "$corpus"
}
stage "fuzzing" fuzz

sanitizer_tests() (
    # Leaks are checked when each test program exits. The suppressions name
    # only libraries below wxWidgets (see the file); for a leak's whole stack
    # through them, add fast_unwind_on_malloc=0 (the run takes twice as long).
    export ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1"
    export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizer/lsan.supp:print_suppressions=0"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    # Xvfb has no accessibility bus: GTK's bridge to it would only fail to
    # connect and leave its D-Bus buffers behind. The screen reader's tests,
    # which need the bridge, ran in the normal build.
    export NO_AT_BRIDGE=1
    ctest --test-dir build-sanitize --output-on-failure --parallel "$jobs" --timeout 900 \
        -LE 'wm|wayland|speech'
)
stage "sanitizer tests" sanitizer_tests

stage "package check" scripts/check-package.sh build
