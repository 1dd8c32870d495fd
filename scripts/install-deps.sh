#!/usr/bin/env bash
# Installs the Debian packages Quarvelo needs that are missing.
#   scripts/install-deps.sh          what building and playing need
#   scripts/install-deps.sh --test   that, plus what the test suite needs,
#                                    the package check included
#   scripts/install-deps.sh --screenshots   that, plus what
#                                    scripts/screenshots.sh needs
set -euo pipefail

# libgtk-3-dev: a window destroyed from outside is noticed through GTK.
# ccache: a rebuild compiles only what changed.
packages=(build-essential cmake ccache pkg-config libwxgtk3.2-dev libgtk-3-dev libsdl2-dev
          libgtest-dev libbenchmark-dev)
# Playing the game from outside under Xvfb: keys, clicks and pictures. The
# GUI tests start Xvfb themselves, one display a program.
drive=(xvfb xauth xdotool imagemagick)
case "${1:-}" in
    --test)
        # clang, libclang-rt-14-dev, lld: the sanitizer build.
        # libx11-dev: the window tests resize windows behind GTK's back;
        # libxtst-dev: they move and click the real mouse through XTest.
        # openbox: the window tests run again under a window manager.
        # weston: a game played on a Wayland display.
        # dbus-daemon, at-spi2-core, python3-gi, gir1.2-atspi-2.0: a screen
        # reader's side of the accessibility bus (tests/speech).
        packages+=(clang clang-format libclang-rt-14-dev lld libx11-dev libxtst-dev openbox weston "${drive[@]}"
                   dbus-daemon at-spi2-core python3-gi gir1.2-atspi-2.0
                   # scripts/check-package.sh: the package and its validators
                   dpkg-dev file lintian appstream desktop-file-utils man-db)
        ;;
    --screenshots)
        packages+=("${drive[@]}")
        ;;
esac

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=()
[[ $(id -u) -ne 0 ]] && sudo=(sudo)
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
