#!/usr/bin/env bash
# Jump by the key left of X on every keyboard layout, as well as by the Z
# and Space symbols: with a German (QWERTZ) keymap the key left of X writes
# Y and jumps, and so does Z where US has Y; with a French (AZERTY) one the
# W there jumps (and Z, by its symbol); with the US one Y does not. Real key presses into the real
# game, the level's ground in view: a jump lifts the player and the view
# follows, so the ground moves.
source "$(dirname "$0")/lib.sh"
check() { /usr/bin/python3 "$E2E_DIR/game_check.py" "$@"; }
compat=/usr/lib/x86_64-linux-gnu/sdl12-compat
start_xvfb 1280x720x24
make_home
export ZARNOVEL_TEST_LINES=1

# moved A B: whether the ground differs between the two shots.
moved() {
    /usr/bin/convert "$1" -crop 1280x220+0+500 +repage "$E2E_TMP/a.png"
    /usr/bin/convert "$2" -crop 1280x220+0+500 +repage "$E2E_TMP/b.png"
    awk "BEGIN { exit !($(check difference "$E2E_TMP/a.png" "$E2E_TMP/b.png") > 4) }"
}

# layer | layout | key (by the symbol it writes there) jumps or not ...
cases=(
    "classic|de|y:jumps z:jumps x:stays space:jumps"
    "compat|de|y:jumps z:jumps x:stays"
    "classic|fr|w:jumps z:jumps a:stays"
    "classic|us|z:jumps y:stays"
)
for row in "${cases[@]}"; do
    IFS='|' read -r layer layout presses <<<"$row"
    setxkbmap -display "$DISPLAY" "$layout" || fail "setxkbmap $layout"
    [[ $layer == compat ]] && export LD_LIBRARY_PATH=$compat SDL12COMPAT_OPENGL_SCALING=0
    start_game -win -w 1280 -h 720 -ns
    unset LD_LIBRARY_PATH SDL12COMPAT_OPENGL_SCALING
    wait_for_window
    wait_for_picture
    enter_level
    sleep 1.5 # the player has landed and the view stands
    for press in $presses; do
        key=${press%%:*} expected=${press##*:}
        screenshot "$E2E_TMP/before.png"
        keys keydown "$key" sleep 0.1 keyup "$key"
        sleep 0.3
        screenshot "$E2E_TMP/after.png"
        if moved "$E2E_TMP/before.png" "$E2E_TMP/after.png"; then got=jumps; else got=stays; fi
        [[ $got == "$expected" ]] || fail "$layer, $layout layout: after $key the player $got"
        pass "$layer, $layout layout: $key $expected"
        sleep 1.5
    done
    press_key Escape
    wait_for_exit 2
    expect_status 0
done
setxkbmap -display "$DISPLAY" us
