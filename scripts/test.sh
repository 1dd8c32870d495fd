#!/usr/bin/env bash
# Installs what is missing, builds Quarvelo with its tests and runs them all:
#  1. the normal build, with the benchmarks: every test program, two at a
#     time, each GUI program on an X display of its own
#     (tests/support/own_display.h); the window tests that a window manager
#     changes once more under openbox, and a game played with keys on a
#     Wayland display (weston), and one heard through a screen reader's side
#     of the accessibility bus (tests/speech);
#  2. the whole program again, windows included, with clang under
#     AddressSanitizer and UBSan: the hall-of-fame file fuzzer for a bounded
#     number of inputs, and every test but the window-manager, Wayland and screen-reader
#     ones again. Any error, and any leak not listed in
#     tests/sanitizer/lsan.supp, fails the test that shows it;
#  3. the Debian package, made from the build of stage 1 (configured as the
#     package is) and checked (scripts/check-package.sh).
# The GUI tests spend much of their time waiting on their displays, so the
# sanitizer build runs beside the first build and suite, and the fuzzer and
# the package check beside the second, at the lowest CPU priority: the suites
# keep the processor whenever they want it, and nothing waits on a half-idle
# machine.
# Each stage's time is printed at the end. Builds go through ccache, so a
# second run rebuilds only what changed. scripts/quick-test.sh is the short
# loop for a change.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/build-env.sh

stage_times=()
beside_note=
# stage NAME COMMAND...: runs a command as one stage of the run and notes
# its time.
stage() {
    local name=$1 start=$SECONDS
    shift
    echo "== $name"
    "$@"
    stage_times+=("$(printf '%-34s %5d s' "$name" $((SECONDS - start)))")
    if [[ -n $beside_note ]]; then
        stage_times+=("$beside_note")
        beside_note=
    fi
}
# descendants PID: every process below PID, the deepest first.
descendants() {
    local child
    for child in $(pgrep -P "$1"); do
        descendants "$child"
        echo "$child"
    done
}
report_stages() {
    # A stage that failed leaves the work beside it running: it goes too.
    if [[ -n ${beside_pid:-} ]] && kill -0 "$beside_pid" 2>/dev/null; then
        # shellcheck disable=SC2046 # one process a word
        kill $(descendants "$beside_pid") "$beside_pid" 2>/dev/null || true
    fi
    echo "== time per stage"
    printf '%s\n' "${stage_times[@]}"
    echo "total                              $(printf '%5d' "$SECONDS") s"
}
trap report_stages EXIT

stage "packages" scripts/install-deps.sh --test
jobs=$(nproc)

sanitizer_build() {
    # Line tables are all a sanitizer's report needs of the debugging
    # information, and a third of the time to compile. LLVM's linker links
    # a sanitized test program in a third of the time GNU ld takes.
    CC=clang CXX=clang++ configure build-sanitize -DCMAKE_BUILD_TYPE=Debug \
        -DCMAKE_CXX_FLAGS_DEBUG=-gline-tables-only -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld \
        -DQUARVELO_BENCH=OFF -DQUARVELO_SANITIZE=ON -DQUARVELO_FUZZ=ON &&
        cmake --build build-sanitize --parallel "$jobs"
}

fuzz() {
    local corpus
    [[ -x build-sanitize/fuzz/fame_fuzzer ]] || return 0
    corpus=$(mktemp -d)
    cp fuzz/corpus/fame/* "$corpus"/
    # A number of inputs, not a time: beside the sanitizer tests the fuzzer
    # gets what they leave of the processor, and a time would let a busy
    # machine fuzz less. 150000 is about a minute alone here.
    # Run behind `||`, where errors do not end the script: the fuzzer's own
    # status is what this returns.
    local status=0
    build-sanitize/fuzz/fame_fuzzer -runs="${FUZZ_RUNS:-150000}" -print_final_stats=1 \
        "$corpus" 2>&1 | tail -n 15 || status=$?
    rm -rf "$corpus"
    return "$status"
}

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

# beside NAME COMMAND...: starts a command behind the stage in the
# foreground, at the lowest CPU priority, its output kept in a log;
# `joined` waits for it, prints the log and notes its time.
beside_pid=
beside_name=
beside_log=
beside() {
    beside_name=$1
    shift
    beside_log=$(mktemp)
    (
        start=$SECONDS
        status=0
        renice -n 19 -p "$BASHPID" >/dev/null
        "$@" || status=$?
        echo "$((SECONDS - start))" >"$beside_log.time"
        exit "$status"
    ) >"$beside_log" 2>&1 &
    beside_pid=$!
}
joined() {
    local status=0
    wait "$beside_pid" || status=$?
    echo "== $beside_name (beside)"
    cat "$beside_log"
    beside_note=$(printf '  %-32s %5d s' "$beside_name (beside)" "$(cat "$beside_log.time")")
    rm -f "$beside_log" "$beside_log.time"
    return "$status"
}

build() {
    configure_test_build
    cmake --build build --parallel "$jobs"
    cmake --build build --target format-check
}
first_suite() {
    local status=0
    ctest --test-dir build --output-on-failure --parallel "$jobs" --timeout 300 || status=$?
    joined
    return "$status"
}
# The sanitizer build takes what the normal build and its tests leave idle:
# the waits on one file (the precompiled headers), the links, and the tests'
# waits on their displays.
beside "sanitizer build" sanitizer_build
stage "build" build
stage "tests" first_suite

fuzz_and_check_package() {
    local status=0
    fuzz || status=$?
    scripts/check-package.sh build || status=$?
    return "$status"
}
second_suite() {
    local status=0
    # The package is built from build/, which nothing else touches now.
    beside "fuzzing and package check" fuzz_and_check_package
    sanitizer_tests || status=$?
    joined
    return "$status"
}
stage "sanitizer tests" second_suite
