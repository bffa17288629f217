#!/usr/bin/env bash
# A window that cannot be opened ends the start with a message saying why,
# and exit status 0 (here: a full-screen mode larger than the screen).
source "$(dirname "$0")/lib.sh"
start_xvfb 1280x720x24
make_home

run() { # expected message start, then the game's arguments
    local expected=$1 status=0
    shift
    timeout 20 "$GAME" "$@" >"$GAME_OUT" 2>&1 || status=$?
    [[ $status -eq 0 ]] || fail "exit status $status"
    [[ $(tail -n1 "$GAME_OUT") == "$expected"* ]] || fail "last line is not \"$expected...\""
}

run "Could not open the window: No video mode large enough for 4000x3000" -w 4000 -h 3000 -ns
pass "full screen larger than the display"

