#!/usr/bin/env bash
# The drawer's start-up lines, in order, on classic SDL 1.2 and on the
# compatibility layer over SDL2, and on a 16-bit screen; the game's font is
# found beside the program and the off-screen buffer is complete.
source "$(dirname "$0")/lib.sh"
start_xvfb 1920x1080x24
make_home

lines32=(
    "OpenGLDrawer: Display is 32bit."
    "Using GLEW version: "
    "Shader support: OpenGL shaders available."
)

check_run() {
    local label=$1 line number previous=0
    local expected=("${@:2}")
    wait_for_window
    sleep 0.5 # the first frames, which load the title screen's font
    kill -0 "$GAME_PID" 2>/dev/null || fail "$label: the game ended by itself"
    for line in "${expected[@]}"; do
        number=$(grep -n -F -m1 "$line" "$GAME_OUT" | cut -d: -f1) || true
        [[ -n $number ]] || fail "$label: no line \"$line\""
        ((number > previous)) || fail "$label: \"$line\" out of order"
        previous=$number
    done
    grep -q -E '^Using GLEW version: [0-9]+\.[0-9]+' "$GAME_OUT" || fail "$label: GLEW version"
    grep -q -F "OpenGLFont: Could not" "$GAME_OUT" && fail "$label: font not loaded"
    grep -q -x "Uh oh." "$GAME_OUT" && fail "$label: incomplete off-screen buffer"
    press_key Escape
    wait_for_exit 2
    expect_status 0
    # The press ended the game before its release went out, so the server
    # still holds Escape down; SDL2 would report it to the next game.
    xdotool keyup Escape 2>/dev/null || true
    pass "$label: start-up lines in order, font found"
}

[[ -f "$(dirname "$GAME")/fonts/MarsNeedsCunnilingus.ttf" ]] || fail "no font beside the game"

start_game -win -w 800 -h 450 -ns
check_run "classic SDL" "${lines32[@]}"

compat=/usr/lib/x86_64-linux-gnu/sdl12-compat
if [[ -e $compat/libSDL-1.2.so.0 ]]; then
    LD_LIBRARY_PATH=$compat SDL12COMPAT_OPENGL_SCALING=0 start_game -win -w 800 -h 450 -ns
    check_run "sdl12-compat" "${lines32[@]}"
else
    echo "skipped: libsdl1.2-compat is not installed"
fi

# A 16-bit screen: 5 bits per colour are requested, no alpha.
start_xvfb 1280x720x16
start_game -win -w 800 -h 450 -ns
check_run "16-bit screen" "OpenGLDrawer: Display is 16bit." "Using GLEW version: " \
    "Shader support: OpenGL shaders available."
grep -q "Could not set" "$GAME_OUT" && fail "16-bit screen: an attribute was refused"
grep -q "32bit" "$GAME_OUT" && fail "16-bit screen: reported as 32-bit"
pass "16-bit screen"
