#!/usr/bin/env bash
# A gamepad plays the game: a virtual pad (a preload over the window layer's
# joystick calls, whose events enter the layer's own queue) turns the title
# pages with any button, starts the level, runs right with the hat and left
# with the first axis, stops when they are let go, and Start pauses and
# resumes. Back does nothing in play; on the pause, which says "Back: quit",
# it ends the game: a pad alone starts, plays and quits. On both window
# layers.
source "$(dirname "$0")/lib.sh"
check() { /usr/bin/python3 "$E2E_DIR/game_check.py" "$@"; }
pad=${ZARNOVEL_VIRTUAL_PAD_LIBRARY:-$(dirname "$GAME")/tests/libzarnovel_virtual_pad.so}
[[ -e $pad ]] || fail "no virtual pad library at $pad"
compat=/usr/lib/x86_64-linux-gnu/sdl12-compat
start_xvfb 1280x720x24
make_home
export ZARNOVEL_VIRTUAL_PAD=$E2E_TMP/pad ZARNOVEL_TEST_LINES=1

pad() { echo "$*" >>"$ZARNOVEL_VIRTUAL_PAD"; }
# ground FILE: the lower part of the screen, where the level's tiles scroll
# as the player runs (the camera follows the player).
moved() { # moved A B: whether the ground differs between the two shots
    /usr/bin/convert "$1" -crop 1280x220+0+500 +repage "$E2E_TMP/a.png"
    /usr/bin/convert "$2" -crop 1280x220+0+500 +repage "$E2E_TMP/b.png"
    awk "BEGIN { exit !($(check difference "$E2E_TMP/a.png" "$E2E_TMP/b.png") > 4) }"
}

for layer in classic compat; do
    : >"$ZARNOVEL_VIRTUAL_PAD"
    [[ $layer == compat ]] && export LD_LIBRARY_PATH=$compat SDL12COMPAT_OPENGL_SCALING=0
    LD_PRELOAD=$pad start_game -win -w 1280 -h 720 -ns
    unset LD_LIBRARY_PATH SDL12COMPAT_OPENGL_SCALING
    wait_for_window
    wait_for_picture
    # Buttons turn the pages (button 3 has no action of its own), then the
    # last page's press starts the level: its speed bar shows.
    level=0
    for _ in $(seq 12); do
        pad button 3 down
        pad button 3 up
        sleep 0.4
        screenshot "$E2E_TMP/shot.png"
        if (($(check count "$E2E_TMP/shot.png" 640 32 608 4 white) > 500)); then
            level=1
            break
        fi
    done
    ((level)) || fail "$layer: the pad's buttons did not start the level"
    pass "$layer: pad buttons turn the title pages and start the level"
    sleep 1
    screenshot "$E2E_TMP/start.png"

    pad hat 0 2 # right
    sleep 1.5
    pad hat 0 0
    sleep 0.5
    screenshot "$E2E_TMP/right.png"
    sleep 0.7
    screenshot "$E2E_TMP/still.png"
    moved "$E2E_TMP/start.png" "$E2E_TMP/right.png" || fail "$layer: the hat did not run the player"
    moved "$E2E_TMP/right.png" "$E2E_TMP/still.png" && fail "$layer: the player ran on after the hat was let go"
    pass "$layer: the hat runs the player right and stops on release"

    pad axis 0 -32000 # left
    sleep 1
    pad axis 0 0
    sleep 0.5
    screenshot "$E2E_TMP/left.png"
    sleep 0.7
    screenshot "$E2E_TMP/still2.png"
    moved "$E2E_TMP/still.png" "$E2E_TMP/left.png" || fail "$layer: the axis did not run the player"
    moved "$E2E_TMP/left.png" "$E2E_TMP/still2.png" && fail "$layer: the player ran on after the axis came back"
    pass "$layer: the first axis runs the player left and stops at rest"

    pad button 7 down
    pad button 7 up
    pad hat 0 2 # held while paused: nothing moves
    for _ in $(seq 50); do
        [[ $(grep -c "^test: paused" "$GAME_OUT") == 1 ]] && break
        sleep 0.1
    done
    [[ $(grep -c "^test: paused" "$GAME_OUT") == 1 ]] || fail "$layer: Start did not pause"
    # The first paused frame, with "Paused" over the middle.
    for _ in $(seq 100); do
        screenshot "$E2E_TMP/paused1.png"
        (($(check count "$E2E_TMP/paused1.png" 540 320 200 70 white) > 300)) && break
        sleep 0.1
    done
    sleep 0.2
    screenshot "$E2E_TMP/paused1.png"
    sleep 0.7
    screenshot "$E2E_TMP/paused2.png"
    [[ $(check difference "$E2E_TMP/paused1.png" "$E2E_TMP/paused2.png") == 0.00 ]] ||
        fail "$layer: the paused picture moved"
    (($(check count "$E2E_TMP/paused1.png" 555 400 170 45 white) > 150)) ||
        fail "$layer: no \"Back: quit\" under \"Paused\""
    pad hat 0 0
    pad button 7 down
    pad button 7 up
    for _ in $(seq 50); do
        grep -q "^test: resumed" "$GAME_OUT" && break
        sleep 0.1
    done
    grep -q "^test: resumed" "$GAME_OUT" || fail "$layer: Start did not resume"
    pass "$layer: Start pauses (the picture stands) and resumes"

    pad button 6 down
    pad button 6 up
    sleep 0.5
    kill -0 "$GAME_PID" 2>/dev/null || fail "$layer: Back ended the game in play"
    pad button 7 down
    pad button 7 up
    for _ in $(seq 50); do
        [[ $(grep -c "^test: paused" "$GAME_OUT") == 2 ]] && break
        sleep 0.1
    done
    [[ $(grep -c "^test: paused" "$GAME_OUT") == 2 ]] || fail "$layer: Start did not pause again"
    pad button 6 down
    pad button 6 up
    wait_for_exit 2
    expect_status 0
    pass "$layer: Back quits from the pause, status 0"
done
