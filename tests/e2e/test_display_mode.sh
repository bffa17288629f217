#!/usr/bin/env bash
# The display's mode changes under a running game (xrandr, as when a laptop is
# docked or a monitor unplugged), on the classic window layer and on the
# compatibility layer: a window keeps its size and stays on the screen; F11
# then goes full screen at the display's new size with the whole picture on
# it; a full-screen game follows the next change by itself; F11 gives the
# window back at its size, on the screen.
source "$(dirname "$0")/lib.sh"
check() { /usr/bin/python3 "$E2E_DIR/game_check.py" "$@"; }
command -v xrandr >/dev/null || fail "xrandr is not installed (x11-xserver-utils)"
compat=/usr/lib/x86_64-linux-gnu/sdl12-compat
[[ -e $compat/libSDL-1.2.so.0 ]] || fail "libsdl1.2-compat is not installed ($compat)"
start_xvfb 1920x1080x24
# The server starts with one mode; a smaller one is added to change to.
xrandr --newmode 1280x720 74.25 1280 1390 1430 1650 720 725 730 750 2>"$E2E_TMP/xrandr.err" &&
    xrandr --addmode screen 1280x720 2>>"$E2E_TMP/xrandr.err" ||
    fail "could not add a display mode: $(cat "$E2E_TMP/xrandr.err")"
make_home
export ZARNOVEL_TEST_LINES=1

# display SIZE: the server's screen at that size.
display() {
    xrandr -s "$1" || fail "xrandr -s $1 failed"
    [[ $(xdpyinfo | awk '/dimensions:/ { print $2 }') == "$1" ]] || fail "the display is not $1"
}
# switches: how many switches the game told.
switches() { grep -c -E '^test: (full screen|window) ' "$GAME_OUT" || true; }
# expect_switch N TEXT: the Nth switch is "TEXT".
expect_switch() {
    local _
    for _ in $(seq 100); do
        (($(switches) >= $1)) && break
        sleep 0.1
    done
    local told
    told=$(grep -E '^test: (full screen|window) ' "$GAME_OUT" | sed -n "$1p")
    [[ $told == "test: $2" ]] || fail "$name: switch $1 was \"${told:-none}\", not \"$2\""
}
# on_screen W H: the game's window is W x H and lies on the screen.
on_screen() {
    local screen_w screen_h
    wait_for_window
    window_geometry
    IFS=x read -r screen_w screen_h < <(xdpyinfo | awk '/dimensions:/ { print $2 }')
    [[ "$WIN_W"x"$WIN_H" == "$1x$2" ]] || fail "$name: the window is ${WIN_W}x$WIN_H, not $1x$2"
    ((WIN_X >= 0 && WIN_Y >= 0 && WIN_X + WIN_W <= screen_w && WIN_Y + WIN_H <= screen_h)) ||
        fail "$name: the window at $WIN_X,$WIN_Y (${WIN_W}x$WIN_H) is off the ${screen_w}x$screen_h screen"
}
# full_picture W H: the whole screen, W x H, shows the last story page whole:
# its call to play, in magenta, near the bottom, and the same picture as the
# window showed.
full_picture() {
    local shot=$E2E_TMP/full.png magenta difference
    sleep 0.5
    xwd -root -silent | /usr/bin/convert xwd:- "$shot" || fail "screenshot failed"
    [[ -z ${E2E_KEEP:-} ]] || cp "$shot" "$E2E_KEEP/full-$1x$2-$layer.png"
    magenta=$(check count "$shot" 0 $(($2 * 5 / 6)) "$1" $(($2 / 6)) magenta)
    ((magenta > 200 * $1 / 1280)) ||
        fail "$name: full screen at $1x$2 does not show the picture's bottom ($magenta magenta pixels)"
    difference=$(check difference "$E2E_TMP/window.png" "$shot")
    awk "BEGIN { exit !($difference < 6) }" ||
        fail "$name: full screen at $1x$2 shows another picture (mean difference $difference)"
}

for layer in classic compat; do
    name=$layer
    display 1920x1080
    [[ $layer == compat ]] && export LD_LIBRARY_PATH=$compat SDL12COMPAT_OPENGL_SCALING=0
    start_game -win -w 1024 -h 576 -ns
    unset LD_LIBRARY_PATH SDL12COMPAT_OPENGL_SCALING
    : >"$E2E_TMP/xdotool.err"
    wait_for_window
    wait_for_picture
    # Three pages on; the pages then turn by themselves to the last one,
    # which stays.
    keys key --delay 150 space space space
    for _ in $(seq 100); do
        screenshot "$E2E_TMP/window.png"
        (($(check count "$E2E_TMP/window.png" 0 0 1024 576 magenta) > 150)) && break
        sleep 0.1
    done
    sleep 0.5
    screenshot "$E2E_TMP/window.png"
    (($(check count "$E2E_TMP/window.png" 0 0 1024 576 magenta) > 150)) ||
        fail "$name: the last story page did not show"

    display 1280x720
    sleep 1
    on_screen 1024 576
    pass "$name: after a change to 1280x720 the window keeps its size, on the screen"

    press_key F11
    expect_switch 1 "full screen 1280x720"
    on_screen 1280 720
    full_picture 1280 720
    pass "$name: F11 goes full screen at the display's new size, the picture whole"

    display 1920x1080
    expect_switch 2 "full screen 1920x1080"
    on_screen 1920 1080
    full_picture 1920 1080
    pass "$name: full screen follows the display back to 1920x1080"

    press_key F11
    expect_switch 3 "window 1024x576"
    sleep 0.5
    on_screen 1024 576
    pass "$name: F11 gives the window back at its size, on the screen"

    press_key Escape
    wait_for_exit 5
    expect_status 0
    if grep -q "Could not" "$GAME_OUT"; then fail "$name: $(grep "Could not" "$GAME_OUT")"; fi
done
