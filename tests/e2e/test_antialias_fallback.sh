#!/usr/bin/env bash
# A multisampling level the display has no visual for does not stop the
# window from opening: the game steps down one level at a time, says so, and
# plays. Mesa's software renderer on a 24-bit screen has 4x but not 6x; on a
# 15-bit screen it has no multisampled visual, on an 8-bit one no visual.
source "$(dirname "$0")/lib.sh"

play_then_quit() { # expected lines (one string, newline-separated), then the game's arguments
    local expected=$1
    shift
    start_game "$@"
    wait_for_window
    wait_for_picture
    press_key Escape
    wait_for_exit 5
    expect_status 0
    [[ $(grep 'antialiasing instead' "$GAME_OUT") == "$expected" ]] ||
        fail "fallback lines differ from: $expected"
    grep -q "Could not open the window" "$GAME_OUT" && fail "window error printed"
    return 0
}

new_screen() { # WIDTHxHEIGHTxDEPTH: this test's earlier X server ends first
    local pid
    for pid in "${E2E_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${E2E_PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
    E2E_PIDS=()
    start_xvfb "$1"
}

new_screen 1280x720x24
make_home
play_then_quit "OpenGLDrawer: Using 4x antialiasing instead." -win -w 640 -h 360 -a 6 -ns
pass "6x falls back to 4x"
play_then_quit "" -win -w 640 -h 360 -a 4 -ns
pass "4x opens as asked"

# Level 6 from the settings file, which an empty command line uses.
mkdir -p "$HOME/.config/Vantorel"
printf 'w 640\r\nh 360\r\na 6\r\nf 0\r\nns 1\r\n' >"$HOME/.config/Vantorel/Vantorel.conf"
play_then_quit "OpenGLDrawer: Using 4x antialiasing instead."
pass "the settings' level 6 falls back too"

new_screen 1280x720x15
make_home
play_then_quit "OpenGLDrawer: Using 4x antialiasing instead.
OpenGLDrawer: Using 2x antialiasing instead.
OpenGLDrawer: Using no antialiasing instead." -win -w 640 -h 360 -a 6 -ns
pass "a 15-bit screen falls back to no antialiasing"

# Only when no level opens is it the window error of before, and a clean end.
new_screen 640x480x8
make_home
status=0
timeout 20 "$GAME" -win -w 320 -h 240 -a 6 -ns >"$GAME_OUT" 2>&1 || status=$?
[[ $status -eq 0 ]] || fail "exit status $status"
grep -c 'antialiasing instead' "$GAME_OUT" | grep -qx 3 || fail "not every level was tried"
[[ $(tail -n1 "$GAME_OUT") == "Could not open the window: "* ]] || fail "no window error at the end"
pass "no visual at all ends with the window error"
