#!/usr/bin/env bash
# Runs a command on the X display in DISPLAY under openbox, a light window
# manager, as a player's desktop would show the game's windows: decorated,
# placed and sized by the window manager. Exits with the command's status.
set -euo pipefail
log=$(mktemp)
ready="$log.ready"
openbox --sm-disable --startup "touch $ready" >"$log" 2>&1 &
openbox_pid=$!
stop_openbox() {
    kill "$openbox_pid" 2>/dev/null || true
    wait "$openbox_pid" 2>/dev/null || true
    rm -f "$log" "$ready"
}
trap stop_openbox EXIT
# Openbox runs the start-up command once it manages the screen.
for _ in $(seq 300); do
    [[ -e $ready ]] && break
    if ! kill -0 "$openbox_pid" 2>/dev/null; then
        echo "openbox did not start:" >&2
        cat "$log" >&2
        exit 1
    fi
    sleep 0.1
done
if [[ ! -e $ready ]]; then
    echo "openbox did not take the display within 30 s:" >&2
    cat "$log" >&2
    exit 1
fi
status=0
"$@" || status=$?
exit "$status"
