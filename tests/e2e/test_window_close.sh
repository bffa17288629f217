#!/usr/bin/env bash
# Closing the window ends the game within a second with exit status 0: a
# close request as a window manager sends it, the window destroyed by another
# client, and the game's display connection killed (as xkill does).
source "$(dirname "$0")/lib.sh"
start_xvfb 1280x720x24
make_home

for how in request destroy kill; do
    start_game -win -w 640 -h 360 -ns
    wait_for_window
    wait_for_picture
    case $how in
    request) /usr/bin/python3 "$E2E_DIR/close_window.py" "$WID" ;;
    destroy) xdotool windowclose "$WID" ;;
    kill) xdotool windowkill "$WID" ;;
    esac
    wait_for_exit 1
    expect_status 0
    pass "window closed ($how)"
done
