#!/usr/bin/env bash
# One row of test_desktops.sh: the game under one window manager (or Weston
# with XWayland) on one window layer, on a private X server of its own.
# Usage: desktop_row.sh GAME MANAGER LAYER
#   MANAGER: openbox, xfwm4, mutter, kwin or weston; LAYER: classic or compat.
source "$(dirname "$0")/lib.sh"
manager=$2 layer=$3
check() { /usr/bin/python3 "$E2E_DIR/game_check.py" "$@"; }
compat=/usr/lib/x86_64-linux-gnu/sdl12-compat
screen_w=1280 screen_h=720
MANAGER_PGID=

# The manager and every daemon it started (D-Bus, XWayland, helpers) are
# one process group: ended together, so none is left behind.
end_manager() {
    [[ -n $MANAGER_PGID ]] || return 0
    kill -- -"$MANAGER_PGID" 2>/dev/null || true
    local _
    for _ in $(seq 50); do
        kill -0 -- -"$MANAGER_PGID" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL -- -"$MANAGER_PGID" 2>/dev/null || true
    MANAGER_PGID=
}
trap 'end_manager; e2e_cleanup' EXIT

# start_manager: the manager on its own X server; exports DISPLAY (for
# Weston the display its XWayland serves) and OUTER_DISPLAY (the X server
# that Weston's own window is on).
start_manager() {
    local _ log=$E2E_TMP/manager.log
    if [[ $manager == weston ]]; then
        start_xvfb 1400x800x24
        OUTER_DISPLAY=$DISPLAY
        XDG_RUNTIME_DIR=$E2E_TMP/runtime
        mkdir -m 700 "$XDG_RUNTIME_DIR"
        export XDG_RUNTIME_DIR
        # --debug lets weston-screenshooter capture what the compositor shows.
        setsid weston --backend=x11-backend.so --use-pixman --width=$screen_w --height=$screen_h \
            --xwayland --debug --socket=wayland-zarnovel --idle-time=0 >"$log" 2>&1 &
        MANAGER_PGID=$!
        for _ in $(seq 150); do
            grep -q "listening on display" "$log" && break
            sleep 0.1
        done
        DISPLAY=$(grep -o "listening on display :[0-9]*" "$log" | head -n1 | awk '{ print $4 }')
        [[ -n $DISPLAY ]] || fail "weston: no XWayland display: $(tail -n 5 "$log")"
        export DISPLAY WAYLAND_DISPLAY=wayland-zarnovel
        return 0
    fi
    start_xvfb ${screen_w}x${screen_h}x24
    case $manager in
    openbox) setsid openbox >"$log" 2>&1 & ;;
    xfwm4) setsid dbus-run-session -- xfwm4 --compositor=on >"$log" 2>&1 & ;;
    mutter) setsid dbus-run-session -- mutter --x11 --replace >"$log" 2>&1 & ;;
    # With OpenGL compositing, as on a desktop with a graphics card (left
    # to choose on this software renderer, it draws the classic layer's
    # title bar black).
    kwin) QT_QPA_PLATFORM=xcb KWIN_COMPOSE=O setsid dbus-run-session -- kwin_x11 --replace >"$log" 2>&1 & ;;
    *) fail "no such manager: $manager" ;;
    esac
    MANAGER_PGID=$!
    for _ in $(seq 200); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
        sleep 0.05
    done
    fail "$manager did not start: $(tail -n 5 "$log")"
}

run_game() {
    [[ $layer == compat ]] && export LD_LIBRARY_PATH=$compat SDL12COMPAT_OPENGL_SCALING=0
    start_game "$@" -ns
    unset LD_LIBRARY_PATH SDL12COMPAT_OPENGL_SCALING
    : >"$E2E_TMP/xdotool.err"
}

# place: CLIENT_X CLIENT_Y (the window's corner on the screen), CLIENT_W,
# CLIENT_H, and FRAME_L FRAME_R FRAME_T FRAME_B (the manager's frame around
# it). Weston tells no frame extents: its frame window, less its shadow.
place() {
    local info extents frame
    info=$(xwininfo -id "$WID")
    CLIENT_X=$(awk '/Absolute upper-left X/ { print $4 }' <<<"$info")
    CLIENT_Y=$(awk '/Absolute upper-left Y/ { print $4 }' <<<"$info")
    CLIENT_W=$(awk '/^ *Width:/ { print $2 }' <<<"$info")
    CLIENT_H=$(awk '/^ *Height:/ { print $2 }' <<<"$info")
    extents=$(xprop -id "$WID" _NET_FRAME_EXTENTS 2>/dev/null | grep -o '[0-9, ]*$' | tr -d ' ') || true
    if [[ -n $extents ]]; then
        IFS=, read -r FRAME_L FRAME_R FRAME_T FRAME_B <<<"$extents"
    elif [[ $manager == weston ]]; then
        frame=$(xwininfo -id "$(xwininfo -id "$WID" -children | awk '/Parent window id/ { print $4 }')")
        local fx fy fw fh shadow=32
        fx=$(awk '/Absolute upper-left X/ { print $4 }' <<<"$frame")
        fy=$(awk '/Absolute upper-left Y/ { print $4 }' <<<"$frame")
        fw=$(awk '/^ *Width:/ { print $2 }' <<<"$frame")
        fh=$(awk '/^ *Height:/ { print $2 }' <<<"$frame")
        FRAME_L=$((CLIENT_X - fx - shadow)) FRAME_T=$((CLIENT_Y - fy - shadow))
        FRAME_R=$((fx + fw - shadow - CLIENT_X - CLIENT_W))
        FRAME_B=$((fy + fh - shadow - CLIENT_Y - CLIENT_H))
    else
        FRAME_L=0 FRAME_R=0 FRAME_T=0 FRAME_B=0
    fi
}

# lines TEXT: how many times the game told "test: TEXT".
lines() { grep -cxF "test: $1" "$GAME_OUT" || true; }
# expect_lines TEXT N: waits up to ten seconds for the Nth such line.
expect_lines() {
    local _
    for _ in $(seq 100); do
        (($(lines "$1") >= $2)) && return 0
        sleep 0.1
    done
    fail "$manager, $layer: the game told \"$1\" $(lines "$1") times, not $2"
}

# composited FILE: what the compositor shows, the whole output.
composited() {
    rm -f "$E2E_TMP"/wayland-screenshot*.png
    (cd "$E2E_TMP" && timeout 10 weston-screenshooter >/dev/null 2>&1) || true
    mv "$E2E_TMP"/wayland-screenshot*.png "$1" 2>/dev/null || fail "weston-screenshooter took no picture"
}

# shown_screen FILE: the whole screen as it is shown.
shown_screen() {
    if [[ $manager == weston ]]; then
        composited "$1"
    else
        xwd -root -silent | /usr/bin/convert xwd:- "$1" || fail "screenshot failed"
    fi
}

# outline_pixels A B X Y ROWS: pixels of picture B (the window's own
# capture) that differ from picture A (the composited output) at offset X, Y
# by more than a little in any channel, below its first ROWS rows.
outline_pixels() {
    /usr/bin/python3 - "$@" <<'PY'
import sys
import numpy as np
from PIL import Image
shown = np.asarray(Image.open(sys.argv[1]).convert("RGB")).astype(int)
own = np.asarray(Image.open(sys.argv[2]).convert("RGB")).astype(int)
x, y, skip = int(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5])
part = shown[y:y + own.shape[0], x:x + own.shape[1]]
if part.shape != own.shape:
    print(own.size)
else:
    print(int((np.abs(part - own).max(axis=2) > 24)[skip:].sum()))
PY
}

# same_as_shown WHAT: under Weston, the composited screen shows the window's
# own picture (the game paused, so it stands).
same_as_shown() {
    [[ $manager == weston ]] || return 0
    local differ
    sleep 0.3
    if [[ $1 == full ]]; then
        # The classic layer shows full screen in a window of its own, over
        # the titled one.
        # A switch may have made the window again, and on a loaded machine
        # the search may still find the one going away: looked up afresh
        # until a capture takes.
        local shown tries
        for ((tries = 1; ; ++tries)); do
            wait_for_window
            shown=$WID
            [[ $layer == classic ]] &&
                shown=$(xwininfo -root -children |
                    awk -v size=" ${screen_w}x${screen_h}+0+0 " 'index($0, size) { id = $1 } END { print id }')
            xwd -id "$shown" -silent 2>/dev/null | /usr/bin/convert xwd:- "$E2E_TMP/own.png" 2>/dev/null && break
            ((tries < 5)) || fail "screenshot failed"
            sleep 0.5
        done
        composited "$E2E_TMP/shown.png"
        # Weston's panel stays over the classic layer's full-screen window
        # (one the manager does not manage): its strip is not compared.
        local panel=0
        [[ $layer == classic ]] && panel=32
        differ=$(outline_pixels "$E2E_TMP/shown.png" "$E2E_TMP/own.png" 0 0 $panel)
    else
        place
        screenshot "$E2E_TMP/own.png"
        composited "$E2E_TMP/shown.png"
        differ=$(outline_pixels "$E2E_TMP/shown.png" "$E2E_TMP/own.png" "$CLIENT_X" "$CLIENT_Y" 0)
    fi
    [[ -z ${E2E_KEEP:-} ]] || cp "$E2E_TMP/own.png" "$E2E_KEEP/$manager-$layer-$1-own.png"
    [[ -z ${E2E_KEEP:-} ]] || cp "$E2E_TMP/shown.png" "$E2E_KEEP/$manager-$layer-$1-shown.png"
    ((differ <= 20)) || fail "$manager, $layer, $1: $differ pixels on the screen differ from the window's own picture"
    pass "$manager, $layer: the compositor shows the window's own picture ($1, $differ pixels differ)"
}

# story_page FILE window|screen: waits (a loaded machine may take many
# seconds over the first frames) until the window, or the screen as shown,
# holds the first story page's yellow text; false when it never does.
story_page() {
    local deadline=$(($(date +%s) + 60))
    while (($(date +%s) <= deadline)); do
        if [[ $2 == window ]]; then
            screenshot "$1"
        else
            shown_screen "$1"
        fi
        (($(check count "$1" 0 0 "$screen_w" "$screen_h" yellow) > 300)) && return 0
        sleep 0.1
    done
    return 1
}

# close_by_button: closes the window as its frame's close button does.
# The X managers close on _NET_CLOSE_WINDOW as on their button; Weston has no
# such request, so its button is clicked (Weston follows the pointer once it
# came into its window from outside).
close_by_button() {
    if [[ $manager == weston ]]; then
        place
        local x=$((CLIENT_X + CLIENT_W - 13)) y=$((CLIENT_Y - 14))
        DISPLAY=$OUTER_DISPLAY xdotool mousemove 1390 790 sleep 0.2 mousemove $((x - 3)) "$y" \
            sleep 0.1 mousemove "$x" "$y" sleep 0.2 click 1 2>>"$E2E_TMP/xdotool.err"
    else
        wmctrl -ic "$WID"
    fi
}

start_manager
make_home
export ZARNOVEL_TEST_LINES=1

# A window at the start: its size and picture, its title bar, ten round
# trips through full screen, the pause on leaving it, the close button.
run_game -win -w 640 -h 360
wait_for_window
window_geometry
[[ "$WIN_W"x"$WIN_H" == 640x360 ]] || fail "$manager, $layer: the window is ${WIN_W}x${WIN_H}"
story_page "$E2E_TMP/first.png" window || fail "$manager, $layer: no story page in the window"
place
if ((FRAME_T > 8)); then
    # The title bar is drawn as the manager draws it, not black.
    shown_screen "$E2E_TMP/screen.png"
    [[ -z ${E2E_KEEP:-} ]] || cp "$E2E_TMP/screen.png" "$E2E_KEEP/$manager-$layer-screen.png"
    bar=$(check count "$E2E_TMP/screen.png" "$CLIENT_X" $((CLIENT_Y - FRAME_T)) "$CLIENT_W" "$FRAME_T" black)
    ((bar < CLIENT_W * FRAME_T / 2)) || fail "$manager, $layer: the title bar is black ($bar pixels)"
fi
pass "$manager, $layer: a 640x360 window with the story page and its frame (${FRAME_L},${FRAME_R},${FRAME_T},${FRAME_B})"

first_x=$CLIENT_X first_y=$CLIENT_Y
for round in $(seq 10); do
    press_key F11
    expect_lines "full screen ${screen_w}x${screen_h}" "$round"
    press_key F11
    expect_lines "window 640x360" "$round"
done
sleep 0.3
wait_for_window
place
[[ -z ${DESKTOP_VERBOSE:-} ]] || echo "$manager, $layer: first place $first_x,$first_y, now $CLIENT_X,$CLIENT_Y"
((CLIENT_X - first_x <= 2 && first_x - CLIENT_X <= 2 && CLIENT_Y - first_y <= 2 && first_y - CLIENT_Y <= 2)) ||
    fail "$manager, $layer: after ten round trips through full screen the window is at $CLIENT_X,$CLIENT_Y, first at $first_x,$first_y"
pass "$manager, $layer: ten round trips through full screen leave the window where it was"

keys key --delay 60 space space space space space space
expect_line "state GamePlay"
sleep 0.5
xdotool windowfocus "$(xwininfo -root | awk '/Window id/ { print $4 }')"
expect_line "paused"
same_as_shown window
press_key F11
expect_lines "full screen ${screen_w}x${screen_h}" 11
same_as_shown full
press_key F11
expect_lines "window 640x360" 11
wait_for_window
(($(lines resumed) == 0)) || fail "$manager, $layer: the game resumed by itself"
press_key Right
expect_line "resumed"
pass "$manager, $layer: losing the focus pauses, a key resumes"

# Weston takes a click on its frame only a moment after the window came
# back from full screen.
sleep 0.5
close_by_button
wait_for_exit 2
expect_status 0
pass "$manager, $layer: the close button ends the game, status 0"

# A full-screen start, then Alt+Enter: a window that fits with its frame.
run_game -w $screen_w -h $screen_h
wait_for_window
window_geometry
[[ "$WIN_W"x"$WIN_H" == ${screen_w}x${screen_h} ]] || fail "$manager, $layer: full screen is ${WIN_W}x${WIN_H}"
story_page "$E2E_TMP/full.png" screen || fail "$manager, $layer: no story page in full screen"
press_key alt+Return
for _ in $(seq 100); do
    grep -q "^test: window " "$GAME_OUT" && break
    sleep 0.1
done
sleep 0.3
wait_for_window
place
((CLIENT_X - FRAME_L >= 0 && CLIENT_Y - FRAME_T >= 0 && CLIENT_X + CLIENT_W + FRAME_R <= screen_w &&
    CLIENT_Y + CLIENT_H + FRAME_B <= screen_h)) ||
    fail "$manager, $layer: the ${CLIENT_W}x${CLIENT_H} window at $CLIENT_X,$CLIENT_Y with its frame (${FRAME_L},${FRAME_R},${FRAME_T},${FRAME_B}) leaves the ${screen_w}x${screen_h} screen"
[[ "$CLIENT_W"x"$CLIENT_H" == 848x477 ]] || fail "$manager, $layer: the window is ${CLIENT_W}x${CLIENT_H}, not 848x477"
pass "$manager, $layer: Alt+Enter from a full-screen start gives a ${CLIENT_W}x${CLIENT_H} window inside the screen"
press_key Escape
wait_for_exit 5
expect_status 0

# Asked for the compatibility layer's Wayland driver, the game draws through
# X11 (XWayland) all the same, and says why.
if [[ $manager == weston && $layer == compat ]]; then
    SDL_VIDEODRIVER=wayland run_game -win -w 640 -h 360
    wait_for_window
    wait_for_picture
    grep -qxF "SDL_VIDEODRIVER=wayland: the game draws through GLX, so it uses x11 (XWayland) instead." "$GAME_OUT" ||
        fail "$manager, $layer: no line on the Wayland driver"
    ! grep -q "GLEW error" "$GAME_OUT" || fail "$manager, $layer: $(grep "GLEW error" "$GAME_OUT")"
    press_key F11
    expect_line "full screen ${screen_w}x${screen_h}"
    press_key Escape
    wait_for_exit 5
    expect_status 0
    pass "$manager, $layer: asked for Wayland, the game draws on X11 and says why"
fi
