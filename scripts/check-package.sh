#!/usr/bin/env bash
# Checks Quarvelo's Debian package as a distribution would and its launcher
# as a player meets it:
#  1. builds the package (scripts/build-package.sh) and reads its control data;
#  2. the validators: lintian (no errors), appstreamcli, desktop-file-validate
#     and man;
#  3. unpacks it into a temporary root (dpkg -x): every file in its place, the
#     program stripped, the metadata naming pictures that exist;
#  4. the launcher with a stand-in for the game: the game folder, its links
#     across an upgrade, quoting, and its one-line errors;
#  5. the launcher with the real game under Xvfb, HOME in a folder whose path
#     holds a space and a non-ASCII letter: the window appears, the game runs
#     in the game folder, a game's hall of fame lands there, and nothing is
#     written under the installation;
#  6. as root, a real dpkg -i: the menu entry's command starts the game; and
#     dpkg -r: nothing of the package is left, the player's hall of fame is.
# Run by scripts/test.sh, which passes its build's folder (the package is made
# there; see scripts/build-package.sh); needs the packages of
# `scripts/install-deps.sh --test`.
# Checks that are one expression are written `check WHAT eval '...'`, their
# variables expanded when the check runs:
# shellcheck disable=SC2016
set -euo pipefail
cd "$(dirname "$0")/.."
repo="$PWD"
# shellcheck source=scripts/gui-drive.sh
source scripts/gui-drive.sh
export LC_ALL=C.UTF-8 SDL_AUDIODRIVER=dummy

passed=0
failed=0
# check DESCRIPTION COMMAND...: runs one check and counts it.
check() {
    local what=$1
    shift
    if "$@"; then
        passed=$((passed + 1))
        echo "ok      $what"
    else
        failed=$((failed + 1))
        echo "FAILED  $what"
    fi
}

tmp="$(mktemp -d)"
game_pid=
installed_here=false
cleanup() {
    [[ -z "$game_pid" ]] || stop_program "$game_pid"
    stop_display
    if $installed_here; then
        dpkg -r quarvelo >/dev/null 2>&1 || true
    fi
    rm -rf "$tmp"
}
trap cleanup EXIT

# --- 1. The package ------------------------------------------------------------
echo "== building the package"
deb="$(scripts/build-package.sh "$@" | tail -n 1)"
field() { dpkg-deb --field "$deb" "$1"; }
echo "package: ${deb##*/}, $(stat -c %s "$deb") bytes, installed size $(field Installed-Size) KiB"
echo "depends: $(field Depends)"
check "package name and section" [ "$(field Package) $(field Section)" = "quarvelo games" ]
check "maintainer named" grep -q '<.*@.*>' <<<"$(field Maintainer)"
# Debian's form: a short line, then a paragraph, each line indented.
description_is_debian_form() {
    local description
    description="$(field Description)"
    [[ "$(head -n 1 <<<"$description")" != *. ]] &&
        (($(wc -l <<<"$description") > 2)) &&
        ! tail -n +2 <<<"$description" | grep -qv '^ '
}
check "description in Debian's form" description_is_debian_form
check "dependencies worked out from the program" grep -q 'libwxgtk3.2' <<<"$(field Depends)"
check "SDL named for the sound it loads at run time" grep -q 'libsdl2-2.0-0' <<<"$(field Depends)"

# --- 2. Validators -------------------------------------------------------------
echo "== validators"
root="$tmp/root"
dpkg -x "$deb" "$root"
lintian_out="$tmp/lintian.txt"
run_lintian() {
    lintian --fail-on error "$deb" >"$lintian_out" 2>&1
    local status=$?
    grep -v 'running with root privileges' "$lintian_out" || true
    return "$status"
}
check "lintian reports no errors" run_lintian
metainfo="$root/usr/share/metainfo/org.example.Quarvelo.metainfo.xml"
check "appstreamcli validate" appstreamcli validate --no-net "$metainfo"
check "desktop-file-validate" desktop-file-validate "$root/usr/share/applications/quarvelo.desktop"
man_renders_cleanly() {
    local warnings
    warnings="$(MANWIDTH=80 man --warnings -E UTF-8 -l "$root/usr/share/man/man6/quarvelo.6.gz" 2>&1 >/dev/null)"
    [[ -z "$warnings" ]] || { echo "$warnings"; return 1; }
}
check "man -l renders the manual without warnings" man_renders_cleanly

# --- 3. What the package holds -----------------------------------------------------
echo "== files"
files_in_place() {
    local missing=0 path
    for path in usr/games/quarvelo usr/libexec/quarvelo/quarvelo \
        usr/share/quarvelo/{select,vek,wrong,reveal,hall,nohall,applause}.wav \
        usr/share/quarvelo/{help,vek,quarvelo,controls}.help \
        usr/share/icons/hicolor/scalable/apps/quarvelo.svg \
        usr/share/applications/quarvelo.desktop \
        usr/share/man/man6/quarvelo.6.gz \
        usr/share/doc/quarvelo/copyright usr/share/doc/quarvelo/changelog.gz; do
        [[ -f "$root/$path" ]] || { echo "missing: /$path"; missing=1; }
    done
    return "$missing"
}
check "every file in its place" files_in_place
icons_at_every_size() {
    local size picture
    for size in 16 22 24 32 48 64 128 256; do
        picture="$root/usr/share/icons/hicolor/${size}x${size}/apps/quarvelo.png"
        [[ "$(identify -format '%wx%h' "$picture" 2>/dev/null)" == "${size}x${size}" ]] ||
            { echo "wrong or missing: $picture"; return 1; }
    done
}
check "hicolor icons at every size" icons_at_every_size
check "program stripped" eval '[[ "$(file -b "$root/usr/libexec/quarvelo/quarvelo")" == *", stripped"* ]]'
check "manual and changelog compressed" gzip -t "$root/usr/share/man/man6/quarvelo.6.gz" \
    "$root/usr/share/doc/quarvelo/changelog.gz"
check "copyright machine-readable, GPL-3.0-or-later" \
    grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
    "$root/usr/share/doc/quarvelo/copyright"
check "copyright names the licence" grep -q '^License: GPL-3.0-or-later' "$root/usr/share/doc/quarvelo/copyright"
check "metainfo names the licence" grep -q '<project_license>GPL-3.0-or-later<' "$metainfo"
exec_line="$(sed -n 's/^Exec=//p' "$root/usr/share/applications/quarvelo.desktop")"
check "menu entry starts the packaged launcher" [ "$exec_line" = /usr/games/quarvelo ]
screenshots_exist() {
    local image
    while read -r image; do
        [[ -f "$repo/docs/${image##*/}" ]] || { echo "no docs/${image##*/} for $image"; return 1; }
    done < <(sed -n 's|.*<image>\(.*\)</image>.*|\1|p' "$metainfo")
}
check "metainfo screenshots are the pictures under docs/" screenshots_exist

# --- 4. The launcher, with a stand-in for the game --------------------------------
echo "== launcher"
# Installation trees in a folder whose name needs quoting; the stand-in writes
# down where it was started.
installs="$tmp/inst ä -x"
mkdir -p "$installs"
make_install() {
    cp -a "$root" "$installs/$1"
    cat >"$installs/$1/usr/libexec/quarvelo/quarvelo" <<'EOF'
#!/bin/sh
pwd >"$STUB_REPORT"
EOF
}
make_install old
make_install new
# The upgrade renames a help file and drops a sound.
mv "$installs/new/usr/share/quarvelo/quarvelo.help" "$installs/new/usr/share/quarvelo/guide.help"
rm "$installs/new/usr/share/quarvelo/reveal.wav"
make_install broken
rm -r "$installs/broken/usr/share/quarvelo"
export STUB_REPORT="$tmp/stub-report"

# launch TREE [VAR=VALUE...]: runs TREE's launcher through a link elsewhere (as
# a menu or PATH would), in a clean environment from the temporary folder;
# stderr goes to $tmp/stderr.
launch() {
    local tree=$1
    shift
    mkdir -p "$tmp/bin"
    ln -sfn "$installs/$tree/usr/games/quarvelo" "$tmp/bin/quarvelo"
    rm -f "$STUB_REPORT"
    (cd "$tmp" && env -i PATH=/usr/bin:/bin STUB_REPORT="$STUB_REPORT" "$@" "$tmp/bin/quarvelo" 2>"$tmp/stderr")
}
# links_into FOLDER TREE: the folder links exactly the tree's help and sound
# files, and every link resolves.
links_into() {
    local folder=$1 data="$installs/$2/usr/share/quarvelo" file
    for file in "$data"/*.wav "$data"/*.help; do
        [[ "$(readlink "$folder/${file##*/}")" == "$file" ]] || { echo "no link for $file"; return 1; }
    done
    local links
    links="$(find "$folder" -maxdepth 1 -type l | wc -l)"
    [[ "$links" == "$(find "$data" -maxdepth 1 -type f | wc -l)" ]] || { echo "$links links"; return 1; }
    [[ -z "$(find "$folder" -maxdepth 1 -xtype l)" ]] || { echo "dangling links"; return 1; }
}
ran_in() { [[ "$(cat "$STUB_REPORT" 2>/dev/null)" == "$1" ]]; }
one_line_error() {
    if [[ ! -e "$STUB_REPORT" ]] && [[ "$(wc -l <"$tmp/stderr")" == 1 ]] &&
        grep -q '^quarvelo: ' "$tmp/stderr"; then
        return 0
    fi
    cat "$tmp/stderr"
    return 1
}

home="$tmp/home of Zoë"
mkdir -p "$home"
folder="$home/.local/share/quarvelo"
check "game folder made under ~/.local/share" launch old HOME="$home"
check "the game runs in the game folder" ran_in "$folder"
check "the game folder links the installed files" links_into "$folder" old
echo "player's own" >"$folder/select.wav.mine"
cp "$folder/select.wav.mine" "$folder/quarvelo.fame"
rm "$folder/wrong.wav" && echo "player's own" >"$folder/wrong.wav"
check "after an upgrade" launch new HOME="$home"
upgraded_links() {
    local data="$installs/new/usr/share/quarvelo"
    [[ "$(readlink "$folder/guide.help")" == "$data/guide.help" ]] &&
        [[ ! -e "$folder/quarvelo.help" && ! -L "$folder/quarvelo.help" ]] &&
        [[ ! -e "$folder/reveal.wav" && ! -L "$folder/reveal.wav" ]] &&
        [[ "$(readlink "$folder/vek.wav")" == "$data/vek.wav" ]] &&
        [[ -z "$(find "$folder" -maxdepth 1 -xtype l)" ]]
}
check "links follow a renamed and a removed file, none dangles" upgraded_links
check "the player's own files stay" eval '[[ ! -L "$folder/wrong.wav" ]] &&
    [[ "$(cat "$folder/wrong.wav")" == "player'"'"'s own" ]] && [[ -f "$folder/quarvelo.fame" ]]'

xdg="$tmp/data home ü"
check "XDG_DATA_HOME holds the game folder" launch new HOME="$home" XDG_DATA_HOME="$xdg"
check "the game runs there" ran_in "$xdg/quarvelo"
check "a relative XDG_DATA_HOME is ignored" launch new HOME="$home" XDG_DATA_HOME="relative/dir"
check "and the home's folder is used" ran_in "$folder"

check "missing data directory: refused" eval '! launch broken HOME="$home"'
check "missing data directory: one line" one_line_error
echo "a file, not a folder" >"$tmp/not a folder"
check "game folder cannot be made: refused" eval '! launch new HOME="$home" XDG_DATA_HOME="$tmp/not a folder"'
check "game folder cannot be made: one line" one_line_error
check "game folder inside the installation: refused" \
    eval '! launch new HOME="$home" XDG_DATA_HOME="$installs/new/usr/share"'
check "game folder inside the installation: one line" one_line_error
check "no HOME and no XDG_DATA_HOME: refused" eval '! launch new'
check "no HOME and no XDG_DATA_HOME: one line" one_line_error

# --- 5. The launcher and the real game ----------------------------------------------
echo "== the game under Xvfb"
start_display
listing() { find "$root" -printf '%P %y %s %T@ %l\n' | sort; }
listing >"$tmp/before"
player="$tmp/Spieler Zoë"
mkdir -p "$player"
folder="$player/.local/share/quarvelo"
(cd / && exec env HOME="$player" "$root/usr/games/quarvelo") &
game_pid=$!
main="$(wait_window "$GAME_TITLE" 30 || true)"
check "the main window appears" [ -n "$main" ]
folder_links_package() {
    local file
    for file in "$root"/usr/share/quarvelo/*; do
        [[ "$(readlink "$folder/${file##*/}")" == "$file" ]] || { echo "no link for $file"; return 1; }
    done
}
check "the game folder holds the links" folder_links_package
check "the game's working directory is the game folder" \
    eval '[[ "$(readlink "/proc/$game_pid/cwd")" == "$(realpath "$folder")" ]]'
# The smallest game: 1 attribute in 1 variant, one card, which is a VEK.
play_one_card_game() {
    new_game "$main" 3 2 && wait_cards "$main" 1 && click_cards "$main" 0 &&
        prompt="$(wait_window "$GAME_TITLE - Game finished")" &&
        type_text "$prompt" "Player One" && keys "$prompt" Return &&
        fame="$(wait_window "$GAME_TITLE - Hall of Fame")" &&
        keys "$fame" Return && wait_no_window "$GAME_TITLE - Hall of Fame"
}
check "a one-card game is played and entered in the hall of fame" play_one_card_game
check "the game ends with Ctrl-X" eval 'keys "$main" ctrl+x && poll 10 program_ended "$game_pid"'
stop_program "$game_pid"
game_pid=
check "its hall of fame lands in the game folder" \
    eval '[[ "$(head -c 8 "$folder/quarvelo.fame")" == quarvelo ]] && grep -q "Player One" "$folder/quarvelo.fame"'
check "nothing is written under the installation" eval 'listing | diff "$tmp/before" - >&2'

# --- 6. A real installation ---------------------------------------------------------
if [[ $(id -u) -ne 0 ]]; then
    echo "== not root: dpkg -i and dpkg -r are left out"
elif dpkg-query -W -f='${Status}' quarvelo 2>/dev/null | grep -q 'install ok'; then
    echo "== quarvelo is installed on this machine already: dpkg -i and dpkg -r are left out"
else
    echo "== dpkg -i and dpkg -r"
    installed_here=true
    check "dpkg -i" eval 'dpkg -i "$deb" >"$tmp/dpkg.log" 2>&1 || { cat "$tmp/dpkg.log"; false; }'
    dpkg -L quarvelo >"$tmp/owned"
    player="$tmp/installed Zoë"
    mkdir -p "$player"
    folder="$player/.local/share/quarvelo"
    # The menu entry's command, as the desktop runs it.
    exec_line="$(sed -n 's/^Exec=//p' /usr/share/applications/quarvelo.desktop)"
    (cd / && exec env HOME="$player" "$exec_line") &
    game_pid=$!
    main="$(wait_window "$GAME_TITLE" 30 || true)"
    check "the menu entry's command starts the game" [ -n "$main" ]
    check "the game folder links the installed files" \
        eval '[[ "$(readlink "$folder/vek.help")" == /usr/share/quarvelo/vek.help ]]'
    [[ -z "$main" ]] || keys "$main" ctrl+x
    poll 10 program_ended "$game_pid" || true
    stop_program "$game_pid"
    game_pid=
    echo "a player's hall of fame" >"$folder/quarvelo.fame"
    check "dpkg -r" eval 'dpkg -r quarvelo >"$tmp/dpkg.log" 2>&1 || { cat "$tmp/dpkg.log"; false; }'
    installed_here=false
    # Every file is gone, and every folder that no other package shares.
    nothing_left() {
        local path left=0
        while IFS= read -r path; do
            [[ -e "$path" ]] || continue
            if [[ -d "$path" ]] && dpkg -S "$path" >/dev/null 2>&1; then
                continue
            fi
            echo "left behind: $path"
            left=1
        done <"$tmp/owned"
        return "$left"
    }
    check "nothing of the package is left" nothing_left
    check "the package is gone from dpkg's records" \
        eval '! dpkg-query -W -f="\${Status}" quarvelo 2>/dev/null | grep -q "ok installed"'
    check "the player's hall of fame stays" grep -q "a player's hall of fame" "$folder/quarvelo.fame"
fi

echo "check-package: $passed passed, $failed failed"
((failed == 0))
