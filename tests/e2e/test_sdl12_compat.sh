#!/usr/bin/env bash
# The same binary on the SDL 1.2 compatibility layer over SDL2 (what newer
# distributions ship): the window opens and Escape ends the game.
source "$(dirname "$0")/lib.sh"
compat=/usr/lib/x86_64-linux-gnu/sdl12-compat
[[ -e $compat/libSDL-1.2.so.0 ]] || fail "libsdl1.2-compat is not installed ($compat)"
start_xvfb 1920x1080x24
make_home

export LD_LIBRARY_PATH=$compat SDL12COMPAT_OPENGL_SCALING=0
start_game -win -w 1024 -h 768 -ns
wait_for_window
window_geometry
[[ "$WIN_W"x"$WIN_H" == 1024x768 ]] || fail "window is ${WIN_W}x${WIN_H}"
pass "window on sdl12-compat"
wait_for_picture
kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended by itself"

press_key Escape
wait_for_exit 2
expect_status 0
pass "Escape ends the game on sdl12-compat"
