#!/usr/bin/env bash
# F11 and Alt+Enter switch between full screen at the display's size and the
# window while the game runs, on the classic window layer and on the
# compatibility layer over SDL2, each way the game can take: the layer's own
# toggle (when the size stays), a new video mode, and a new window with every
# OpenGL object made again (forced with ZARNOVEL_REMAKE_WINDOW=1; the
# compatibility layer needs it anyway without a window manager, where its
# full-screen window would stay where the window was). A full-screen start
# at the display's size leaves it for a window of two thirds of it. After
# each switch the size is the one asked for and the picture is the one before.
source "$(dirname "$0")/lib.sh"
check() { /usr/bin/python3 "$E2E_DIR/game_check.py" "$@"; }
compat=/usr/lib/x86_64-linux-gnu/sdl12-compat
[[ -e $compat/libSDL-1.2.so.0 ]] || fail "libsdl1.2-compat is not installed ($compat)"
start_xvfb 1920x1080x24
make_home
export ZARNOVEL_TEST_LINES=1

# shot FILE: the screen as a person sees it: in full screen the whole screen,
# else the window.
shot() {
    if [[ $1 == full ]]; then
        xwd -root -silent | /usr/bin/convert xwd:- "$2" || fail "screenshot failed"
    else
        screenshot "$2"
    fi
}
# same_picture A B WHAT: the two pictures show the same (the title's last
# page does not move; scaling leaves small differences at the edges).
same_picture() {
    local difference
    difference=$(check difference "$1" "$2")
    awk "BEGIN { exit !($difference < 6) }" || fail "$3: the picture changed (mean difference $difference)"
}

# layer | start | remake | first switch: key, mode, way | second switch
cases=(
    "classic|-win -w 1280 -h 720|0|F11|full|1920x1080|new video mode|alt+Return|window|1280x720"
    "classic|-win -w 1280 -h 720|1|alt+Return|full|1920x1080|new window|F11|window|1280x720"
    "classic|-win -w 1920 -h 1080|0|F11|full|1920x1080|toggle|F11|window|1920x1080"
    "classic|-w 1920 -h 1080|0|F11|window|1280x720|new video mode|F11|full|1920x1080"
    "compat|-win -w 1280 -h 720|0|F11|full|1920x1080|new window|alt+Return|window|1280x720"
    "compat|-win -w 1920 -h 1080|0|alt+Return|full|1920x1080|toggle|F11|window|1920x1080"
    "compat|-w 1920 -h 1080|0|alt+Return|window|1280x720|new video mode|F11|full|1920x1080"
    "compat|-win -w 1280 -h 720|1|F11|full|1920x1080|new window|F11|window|1280x720"
)
for row in "${cases[@]}"; do
    IFS='|' read -r layer args remake key1 mode1 size1 way1 key2 mode2 size2 <<<"$row"
    name="$layer, $args, remake $remake"
    [[ $layer == compat ]] && export LD_LIBRARY_PATH=$compat SDL12COMPAT_OPENGL_SCALING=0
    [[ $remake == 1 ]] && export ZARNOVEL_REMAKE_WINDOW=1
    # shellcheck disable=SC2086
    start_game $args -ns
    unset LD_LIBRARY_PATH SDL12COMPAT_OPENGL_SCALING ZARNOVEL_REMAKE_WINDOW
    : >"$E2E_TMP/xdotool.err"
    wait_for_window
    [[ $args == *-win* ]] && start=window || start=full
    # The call to play on the last story page: a picture that stays.
    for _ in $(seq 200); do
        shot "$start" "$E2E_TMP/before.png"
        (($(check count "$E2E_TMP/before.png" 0 0 1920 1080 magenta) > 200)) && break
        sleep 0.1
    done
    sleep 0.5
    shot "$start" "$E2E_TMP/before.png"

    told() { [[ $1 == full ]] && echo "full screen $2" || echo "window $2"; }
    press_key "$key1"
    expect_line "$(told "$mode1" "$size1")"
    case $way1 in
    toggle) expect_line "switched by the window layer's toggle" ;;
    "new video mode") expect_line "switched by a new video mode" ;;
    "new window") expect_line "switched by a new window" ;;
    esac
    sleep 1
    wait_for_window
    window_geometry
    [[ "$WIN_W"x"$WIN_H" == "$size1" ]] || fail "$name: after $key1 the window is ${WIN_W}x${WIN_H}"
    if [[ $mode1 == full ]]; then
        xwd -root -silent | /usr/bin/convert xwd:- "$E2E_TMP/after.png"
    else
        screenshot "$E2E_TMP/after.png"
    fi
    same_picture "$E2E_TMP/before.png" "$E2E_TMP/after.png" "$name, $key1"
    pass "$name: $key1 goes to $mode1 at $size1 by $way1, same picture"

    press_key "$key2"
    expect_line "$(told "$mode2" "$size2")"
    sleep 1
    wait_for_window
    window_geometry
    [[ "$WIN_W"x"$WIN_H" == "$size2" ]] || fail "$name: after $key2 the window is ${WIN_W}x${WIN_H}"
    shot "$mode2" "$E2E_TMP/back.png"
    [[ -z ${E2E_KEEP:-} ]] || cp "$E2E_TMP"/before.png "$E2E_TMP"/after.png "$E2E_TMP"/back.png "$E2E_KEEP"/
    same_picture "$E2E_TMP/before.png" "$E2E_TMP/back.png" "$name, $key2"
    kill -0 "$GAME_PID" 2>/dev/null || fail "$name: the game ended"
    pass "$name: $key2 goes back to $mode2 at $size2, same picture"

    press_key Escape
    wait_for_exit 5
    expect_status 0
    if grep -q "Could not" "$GAME_OUT"; then fail "$name: $(grep "Could not" "$GAME_OUT")"; fi
done
