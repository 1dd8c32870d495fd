#!/usr/bin/env bash
# Runs a command on a Wayland display of its own: weston, as root (sway and
# other wlroots compositors refuse to), in a window on the X display in
# DISPLAY (Xvfb in the test command). Weston's headless backend runs as root
# too, but it has no seat: no keyboard and no pointer, and GTK itself then
# complains ("gdk_seat_get_keyboard: assertion 'GDK_IS_SEAT (seat)' failed")
# in any program, before the program does anything. On X, weston takes the X
# server's keyboard and pointer as its seat, as a desktop has one.
# The compositor gets a private runtime folder and socket, so it never meets a
# player's session or another run; the command gets no DISPLAY, so nothing it
# starts can fall back to X. Exits with the command's status.
set -euo pipefail
if [[ -z ${DISPLAY:-} ]]; then
    echo "with-wayland.sh: weston needs an X display (DISPLAY) to run on" >&2
    exit 1
fi
runtime=$(mktemp -d)  # mode 0700, as a runtime folder must be
socket=quarvelo-wayland
log="$runtime/weston.log"
# Pixman: no GPU needed. As large as the Xvfb screen the test command makes.
XDG_RUNTIME_DIR="$runtime" weston --backend=x11-backend.so --use-pixman --width=1920 \
    --height=1200 --socket="$socket" --idle-time=0 --no-config >"$log" 2>&1 &
weston_pid=$!
stop_weston() {
    kill "$weston_pid" 2>/dev/null || true
    wait "$weston_pid" 2>/dev/null || true
    rm -rf "$runtime"
}
trap stop_weston EXIT
# Weston listens once its backend is up; a client that connects before the
# shell has loaded waits for it.
for _ in $(seq 300); do
    [[ -S $runtime/$socket ]] && break
    if ! kill -0 "$weston_pid" 2>/dev/null; then
        echo "weston did not start:" >&2
        cat "$log" >&2
        exit 1
    fi
    sleep 0.1
done
if [[ ! -S $runtime/$socket ]]; then
    echo "weston did not open its socket within 30 s:" >&2
    cat "$log" >&2
    exit 1
fi
status=0
env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" "$@" || status=$?
exit "$status"
