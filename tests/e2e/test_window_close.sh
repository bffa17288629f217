#!/usr/bin/env bash
# Closing the window ends the game within a second with exit status 0: a
# close request (a WM_DELETE_WINDOW client message) as a window manager sends
# it, also after F11 went to full screen, while the level is paused (by P or
# by the focus going elsewhere), and on the compatibility layer; the
# window destroyed by another client; and the game's display connection
# killed (as xkill does), also after F11 made the window again (a layer
# "...-remade": ZARNOVEL_REMAKE_WINDOW=1).
source "$(dirname "$0")/lib.sh"
start_xvfb 1280x720x24
make_home
compat=/usr/lib/x86_64-linux-gnu/sdl12-compat
export ZARNOVEL_TEST_LINES=1

# how | layer | keys pressed first | test line they must bring
cases=(
    "request|classic||"
    "request|classic|F11|full screen 1280x720"
    "request|compat|F11|full screen 1280x720"
    "request|classic|space space space space space space p|paused"
    "request|classic|space space space space space space F11 p|paused"
    "request|compat|space space space space space space p|paused"
    "request|classic|space space space space space space focus-away|paused"
    "destroy|classic||"
    "kill|classic||"
    "request|compat-remade|F11|full screen 1280x720"
    "destroy|classic-remade|F11|full screen 1280x720"
    "kill|compat-remade|F11|full screen 1280x720"
)
for row in "${cases[@]}"; do
    IFS='|' read -r how layer keys line <<<"$row"
    [[ $layer == compat* ]] && export LD_LIBRARY_PATH=$compat SDL12COMPAT_OPENGL_SCALING=0
    [[ $layer == *-remade ]] && export ZARNOVEL_REMAKE_WINDOW=1
    start_game -win -w 640 -h 360 -ns
    unset LD_LIBRARY_PATH SDL12COMPAT_OPENGL_SCALING ZARNOVEL_REMAKE_WINDOW
    wait_for_window
    wait_for_picture
    for key in $keys; do
        if [[ $key == focus-away ]]; then
            xdotool windowfocus "$(($(xwininfo -root | awk '/Window id/ { print $4 }')))"
        else
            press_key "$key"
            sleep 0.2
        fi
    done
    if [[ -n $line ]]; then
        for _ in $(seq 100); do
            grep -qF "test: $line" "$GAME_OUT" && break
            sleep 0.1
        done
        grep -qF "test: $line" "$GAME_OUT" || fail "no \"$line\" after $keys"
        wait_for_window # it may be a new window now
    fi
    case $how in
    request) /usr/bin/python3 "$E2E_DIR/close_window.py" "$WID" ;;
    destroy) xdotool windowclose "$WID" ;;
    kill) xdotool windowkill "$WID" ;;
    esac
    wait_for_exit 1
    expect_status 0
    pass "window closed ($how, $layer${keys:+, after $keys})"
done
