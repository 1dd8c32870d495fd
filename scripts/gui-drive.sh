# shellcheck shell=bash
# Drives the running game from outside, as a player would, for the scripts
# that take screenshots and check the package: a private X display, windows
# found by their titles, keys typed with xdotool and cards found in pictures
# taken with ImageMagick. Nothing here knows the game's code. Source it from
# bash; it needs xvfb, xdotool and imagemagick.

readonly GAME_TITLE="Quarvelo version 1.0"

# Starts Xvfb on a free display and points DISPLAY at it; the caller stops it
# with stop_display (a trap is best).
start_display() {
    local fifo
    fifo="$(mktemp -u)"
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    XVFB_PID=$!
    local number
    read -r number <"$fifo"
    rm -f "$fifo"
    export DISPLAY=":$number"
}

stop_display() {
    if [[ -n "${XVFB_PID:-}" ]]; then
        kill "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
        XVFB_PID=
    fi
}

# stop_program PID: asks the program to end, then makes it. The game keeps
# SIGTERM from ending it while its sound library has claimed the signal, so
# a TERM that has not worked within a few seconds is followed by a KILL.
stop_program() {
    if ! program_ended "$1"; then
        kill "$1" 2>/dev/null || true
        poll 3 program_ended "$1" || kill -KILL "$1" 2>/dev/null || true
    fi
    wait "$1" 2>/dev/null || true
}

# program_ended PID: the program is gone, or has ended and waits to be reaped.
program_ended() {
    local state
    state="$(ps -o stat= -p "$1" 2>/dev/null)" || return 0
    [[ "$state" == Z* ]]
}

# gui_fail MESSAGE: reports a failed step with a picture of the whole screen
# to look at.
gui_fail() {
    local picture
    picture="$(mktemp --tmpdir gui-drive-XXXXXX.png)"
    import -window root "png:$picture" 2>/dev/null || true
    echo "gui-drive: $1 (the screen: $picture)" >&2
    return 1
}

# poll SECONDS COMMAND...: runs COMMAND every tenth of a second until it
# succeeds; fails when SECONDS pass first.
poll() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
}

# The id of the visible window whose title is exactly TITLE, if there is one.
window_id() {
    xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1
}

has_window() { [[ -n "$(window_id "$1")" ]]; }
has_no_window() { [[ -z "$(window_id "$1")" ]]; }

# wait_window TITLE [SECONDS]: prints the window's id once it is shown.
wait_window() {
    poll "${2:-20}" has_window "$1" || gui_fail "no window \"$1\" appeared" || return 1
    window_id "$1"
}

wait_no_window() {
    poll "${2:-20}" has_no_window "$1" || gui_fail "the window \"$1\" did not close"
}

# keys WINDOW KEY...: gives WINDOW the keyboard focus (there is no window
# manager to do it) and presses the keys in order.
keys() {
    local window=$1
    shift
    xdotool windowfocus --sync "$window" key --delay 60 "$@"
}

# type_text WINDOW TEXT: types TEXT into WINDOW.
type_text() {
    xdotool windowfocus --sync "$1" type --delay 30 "$2"
}

capture() {
    import -window "$1" "png:$2"
}

# The centres of the cards on the main window's table, one "x y" per line in
# reading order. A card is a square patch standing on the table's grey.
card_centres() {
    local picture
    picture="$(mktemp --suffix=.png)"
    capture "$1" "$picture"
    convert "$picture" -fill black -opaque "rgb(128,128,128)" -fill white +opaque black \
        -define connected-components:verbose=true -define connected-components:area-threshold=100 \
        -connected-components 4 null: |
        awk '$NF == "srgb(255,255,255)" {
                 split($2, box, /[x+]/); w = box[1]; h = box[2]
                 if (w >= 16 && w <= 600 && w - h <= 4 && h - w <= 4)
                     printf "%d %d\n", box[3] + w / 2, box[4] + h / 2
             }' | sort -k2,2n -k1,1n
    rm -f "$picture"
}

card_count() { card_centres "$1" | wc -l; }

cards_at_least() { (($(card_count "$1") >= $2)); }
cards_exactly() { (($(card_count "$1") == $2)); }

# wait_cards WINDOW COUNT: waits until the table shows COUNT cards, or at
# least COUNT with a trailing + ("3+").
wait_cards() {
    local check=cards_exactly
    [[ "$2" == *+ ]] && check=cards_at_least
    poll 20 "$check" "$1" "${2%+}" || gui_fail "the table did not show $2 cards"
}

# click_cards WINDOW INDEX...: clicks the cards with these indexes (from 0,
# in reading order), in turn. The cards are found once, before the first
# click: a selected card's mark changes its outline.
click_cards() {
    local window=$1 centres index x y
    shift
    mapfile -t centres < <(card_centres "$window")
    for index in "$@"; do
        [[ -n "${centres[index]:-}" ]] || gui_fail "no card $index on the table" || return 1
        read -r x y <<<"${centres[index]}"
        click_at "$window" "$x" "$y"
    done
}

# click_at WINDOW X Y: clicks the point (X, Y) of WINDOW. The pointer is
# moved to the point on the screen and the click waits for it to arrive.
click_at() {
    local origin x0 y0
    origin="$(xdotool getwindowgeometry --shell "$1" | awk -F= '$1 == "X" || $1 == "Y" { printf "%s ", $2 }')"
    read -r x0 y0 <<<"$origin"
    xdotool mousemove --sync $((x0 + $2)) $((y0 + $3)) click 1
}

# A fingerprint of the table's picture: the window without its right-hand
# column, whose clock changes ten times a second.
table_print() {
    local picture geometry
    picture="$(mktemp --suffix=.png)"
    capture "$1" "$picture"
    geometry="$(identify -format "%[fx:w-140]x%[fx:h]+0+0" "$picture")"
    convert "$picture" -crop "$geometry" +repage rgb:- | md5sum
    rm -f "$picture"
}

table_differs() { [[ "$(table_print "$1")" != "$2" ]]; }

# wait_table_change WINDOW OLD_PRINT: waits until the table's picture differs
# from OLD_PRINT and has stopped changing.
wait_table_change() {
    poll 20 table_differs "$1" "$2" || gui_fail "the table did not change" || return 1
    local previous current
    previous="$(table_print "$1")"
    while current="$(table_print "$1")" && [[ "$current" != "$previous" ]]; do
        previous=$current
    done
}

# new_game MAIN ATTRIBUTES_LEFT VARIANTS_LEFT: Ctrl-N, then in the dialog
# moves each choice that many places to the left of where it stands and
# starts the game with Return. Reports a running game first (Return).
new_game() {
    local main=$1 dialog
    keys "$main" ctrl+n
    if poll 3 has_window "$GAME_TITLE - Game finished"; then
        keys "$(window_id "$GAME_TITLE - Game finished")" Return
    fi
    dialog="$(wait_window "$GAME_TITLE - New Game")" || return 1
    # The dialog opens with the keyboard on the chosen number of attributes;
    # arrows move the focus along a row, space chooses, Tab goes to the next row.
    local moves=() i
    for ((i = 0; i < $2; i++)); do moves+=(Left); done
    if (($2 > 0)); then moves+=(space); fi
    moves+=(Tab)
    for ((i = 0; i < $3; i++)); do moves+=(Left); done
    if (($3 > 0)); then moves+=(space); fi
    keys "$dialog" "${moves[@]}" Return
    wait_no_window "$GAME_TITLE - New Game"
}
