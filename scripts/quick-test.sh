#!/usr/bin/env bash
# The short loop for a change, after a first scripts/test.sh (or on its own,
# which installs and configures first): rebuilds what the quick set needs and
# runs it, two at a time: the rules (core), the file layer, the card faces,
# and the smoke set of the game's windows: it starts, deals, takes a VEK by
# click and one by key, shows its dialogs and quits. Extra arguments go to
# ctest (-R NAME, say).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/build-env.sh
if [[ ! -f build/CMakeCache.txt ]]; then
    scripts/install-deps.sh --test
fi
configure_test_build
jobs=$(nproc)
cmake --build build --parallel "$jobs" --target core_tests files_tests cardfaces_tests \
    cardfaces_pixel_tests cardfaces_cache_tests frame_test game_flow_test keyboard_play_test
ctest --test-dir build --output-on-failure --parallel "$jobs" --timeout 120 \
    -L 'core|files|cardfaces|smoke' "$@"
