#!/usr/bin/env bash
# Takes the pictures of real play that the README and the AppStream metadata
# show: runs the game under Xvfb in a fresh folder and plays it from outside
# with keys and clicks, as a player would.
#   docs/play-classical.png, play-basic.png, play-flowers.png, play-faces.png
#       a classical game in progress with one card selected, in each style
#   docs/hall-of-fame.png
#       the hall of fame after three small games, each entered by name
#
#   scripts/screenshots.sh [GAME]
# GAME is the program to run; by default build/run/quarvelo, built first.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
# shellcheck source=scripts/gui-drive.sh
source scripts/gui-drive.sh

if [[ $# -ge 1 ]]; then
    game="$(realpath "$1")"
else
    scripts/install-deps.sh --screenshots
    if [[ ! -f build/CMakeCache.txt ]]; then
        cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DQUARVELO_TESTS=OFF \
            -DQUARVELO_BENCH=OFF >/dev/null
    fi
    cmake --build build --parallel "$(nproc)" --target quarvelo
    game="$root/build/run/quarvelo"
fi

# The game reads its files from its working directory: a fresh folder with
# links to the data, so the hall of fame starts empty and is thrown away.
work="$(mktemp -d)"
game_pid=
cleanup() {
    [[ -z "$game_pid" ]] || stop_program "$game_pid"
    stop_display
    rm -rf "$work"
}
trap cleanup EXIT
for file in "$root"/data/*.wav "$root"/data/*.help; do
    ln -s "$file" "$work/"
done

start_display
(cd "$work" && SDL_AUDIODRIVER=dummy exec "$game") &
game_pid=$!
main="$(wait_window "$GAME_TITLE")"

shot() {
    local raw="$work/shot.png"
    capture "$1" "$raw"
    convert "$raw" -strip "$root/docs/$2"
    echo "docs/$2"
}

# A classical game with its first card selected, then each style in turn.
new_game "$main" 0 0
wait_cards "$main" 3+
print="$(table_print "$main")"
click_cards "$main" 0
wait_table_change "$main" "$print"
shot "$main" play-classical.png
for style in basic:ctrl+b flowers:ctrl+f faces:ctrl+v; do
    print="$(table_print "$main")"
    keys "$main" "${style#*:}"
    wait_table_change "$main" "$print"
    shot "$main" "play-${style%%:*}.png"
done
keys "$main" ctrl+c

# Three games of 3 attributes in 2 variants: 8 cards, and every pair of cards
# is a VEK, so taking the two cards on the table four times clears the deck.
# Without the pause after a found VEK each pair leaves at once.
keys "$main" ctrl+w
names=("Ada Lovelace" "Emmy Noether" "Blaise Pascal")
for ((game_number = 0; game_number < ${#names[@]}; game_number++)); do
    if ((game_number == 0)); then
        new_game "$main" 1 1  # from 4 and 3 to 3 and 2
    else
        new_game "$main" 0 0  # the dialog opens on the last setting
    fi
    for ((pair = 0; pair < 4; pair++)); do
        wait_cards "$main" 2
        print="$(table_print "$main")"
        click_cards "$main" 0 1
        wait_table_change "$main" "$print"
    done
    prompt="$(wait_window "$GAME_TITLE - Game finished")"
    type_text "$prompt" "${names[game_number]}"
    keys "$prompt" Return
    fame="$(wait_window "$GAME_TITLE - Hall of Fame")"
    if ((game_number == ${#names[@]} - 1)); then
        shot "$fame" hall-of-fame.png
    fi
    keys "$fame" Return
    wait_no_window "$GAME_TITLE - Hall of Fame"
done

keys "$main" ctrl+x
wait "$game_pid" || true
game_pid=
