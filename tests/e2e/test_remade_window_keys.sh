#!/usr/bin/env bash
# Alt+Enter in quick succession on the way that makes a new window for every
# switch (forced with ZARNOVEL_REMAKE_WINDOW=1; the compatibility layer takes
# it without a window manager): Alt let go at once is let go while the old
# window is gone and the new one not yet there, so the game never hears the
# release. It must still know that Alt is up: no Alt press reaches the
# screens (on the last story page any press would start the level) and a
# plain Enter afterwards switches nothing.
source "$(dirname "$0")/lib.sh"
check() { /usr/bin/python3 "$E2E_DIR/game_check.py" "$@"; }
start_xvfb 1920x1080x24
make_home
export ZARNOVEL_TEST_LINES=1

# switches: how many switches the game told.
switches() { grep -c -E '^test: (full screen|window) ' "$GAME_OUT" || true; }
# wait_switches N: until the game told N switches.
wait_switches() {
    local _
    for _ in $(seq 100); do
        (($(switches) >= $1)) && return 0
        sleep 0.1
    done
    fail "$what: the game told $(switches) switches, not $1"
}
# storm ROUNDS [page]: each round Alt+Enter, both let go 30 ms later (by an
# xdotool of its own: one whose window went away skips the rest of its
# keys, which the server then holds down), then the focus given to the new
# window. With "page", after each round the last story page must still show.
storm() {
    local round
    for round in $(seq "$1"); do
        keys keydown alt keydown Return
        sleep 0.03
        xdotool keyup Return keyup alt 2>/dev/null || true
        wait_switches $((done + round))
        sleep 0.2
        keys sleep 0.05
        [[ ${2:-} != page ]] || story_page "$round"
    done
    done=$((done + $1))
}
# shot FILE: what the player sees, in full screen the whole screen.
shot() {
    if grep -E '^test: (full screen|window) ' "$GAME_OUT" | tail -n1 | grep -q 'full screen'; then
        xwd -root -silent | /usr/bin/convert xwd:- "$1" || fail "screenshot failed"
    else
        wait_for_window
        screenshot "$1"
    fi
}
# story_page: waits until the last story page's call to play shows (a new
# window on a loaded machine takes a while over its first frames); fails once
# the level's speed bar shows instead: a press reached the story page.
story_page() {
    local shot=$E2E_TMP/shot.png scale x y w h _
    for _ in $(seq 50); do
        shot "$shot"
        scale=$(/usr/bin/convert "$shot" -format '%[fx:w/1280]' info:)
        read -r x y w h < <(awk "BEGIN { print int(640*$scale), int(32*$scale), int(608*$scale), int(4*$scale) }")
        (($(check count "$shot" "$x" "$y" "$w" "$h" white) > 200)) &&
            fail "$what: a press reached the story page${1:+ in round $1} (the level started)"
        (($(check count "$shot" 0 0 1920 1080 magenta) > 200)) && return 0
        sleep 0.2
    done
    fail "$what: the last story page did not show${1:+ after round $1}"
}

ZARNOVEL_REMAKE_WINDOW=1 start_game -win -w 1280 -h 720 -ns
wait_for_window
wait_for_picture
what="The start"
keys key --delay 150 space space space
story_page
done=0

what="Alt+Enter storm on the last story page"
storm 6 page
sleep 0.5
story_page
pass "$what: six switches, no press reached the story page"

enter_level
what="Alt+Enter storm in the level, then 20 plain Enters"
for _ in 1 2 3 4; do
    storm 2
    keys key --delay 60 Return Return Return Return Return
    sleep 0.5
    (($(switches) == done)) ||
        fail "$what: a plain Enter switched ($(switches) switches after $done Alt+Enter)"
done
pass "$what: $done switches, none by a plain Enter"

press_key Escape
wait_for_exit 10
expect_status 0
if grep -q "Could not" "$GAME_OUT"; then fail "$(grep "Could not" "$GAME_OUT")"; fi
