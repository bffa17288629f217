#!/usr/bin/env bash
# A centred 1024 x 768 window titled "Zarnovel Episode": the 16:9 picture is
# letterboxed with black bars of 96 pixels above and below (whatever the
# current screen draws between them); Escape ends the game within a second
# with exit status 0.
source "$(dirname "$0")/lib.sh"
start_xvfb 1920x1080x24
make_home

start_game -win -w 1024 -h 768 -ns
wait_for_window
[[ $(xdotool getwindowname "$WID") == "Zarnovel Episode" ]] || fail "window title"
window_geometry
[[ "$WIN_W"x"$WIN_H" == 1024x768 ]] || fail "window is ${WIN_W}x${WIN_H}"
[[ "$WIN_X","$WIN_Y" == 448,156 ]] || fail "window at $WIN_X,$WIN_Y, not centred"
pass "centred 1024x768 window"

wait_for_picture
screenshot "$E2E_TMP/shot.png"
[[ $(/usr/bin/convert "$E2E_TMP/shot.png" -format '%wx%h' info:) == 1024x768 ]] ||
    fail "screenshot size"
for bar in 1024x96+0+0 1024x96+0+672; do
    [[ $(region_max "$E2E_TMP/shot.png" "$bar") -eq 0 ]] || fail "letterbox bar $bar is not black"
done
[[ $(region_max "$E2E_TMP/shot.png" 1024x576+0+96) -gt 0 ]] || fail "nothing drawn between the bars"
pass "black letterbox bars around a drawn picture"
kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended by itself"

press_key Escape
wait_for_exit 1
expect_status 0
grep -q "Using default" "$GAME_OUT" && fail "a default size was used"
pass "Escape ends the game"
