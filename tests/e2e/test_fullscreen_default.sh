#!/usr/bin/env bash
# With no arguments and a fresh home the game writes its default settings and
# goes full screen at the display's size; Escape ends it.
source "$(dirname "$0")/lib.sh"
start_xvfb 1600x900x24
make_home

start_game
wait_for_window
window_geometry
[[ "$WIN_W"x"$WIN_H" == 1600x900 ]] || fail "window is ${WIN_W}x${WIN_H}, not the display's size"
[[ "$WIN_X","$WIN_Y" == 0,0 ]] || fail "window at $WIN_X,$WIN_Y"
grep -q '^w 1600'$'\r''$' "$HOME/.config/Vantorel/Vantorel.conf" || fail "settings width"
grep -q "Using default" "$GAME_OUT" && fail "the settings path printed a default-size message"
pass "full screen at 1600x900 from fresh settings"

wait_for_picture root
press_key Escape
wait_for_exit 2
expect_status 0
pass "Escape ends the full-screen game"
