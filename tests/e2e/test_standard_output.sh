#!/usr/bin/env bash
# Standard output as launchers leave it, through the real binary: closed, a
# pipe that is full and never read, a pipe whose reader has gone. The game
# plays in each (a drawn window that Escape ends with status 0), and its
# lines still come out whole and in order when the output is read.
# OUTPUT_CASE=text runs only the cases whose name holds the text.
source "$(dirname "$0")/lib.sh"

start_xvfb 1280x720x24
ARGS=(-win -w 640 -h 360 -ns)

# start_with OUTPUT: the game started as a launcher would, its standard
# error (and where it is kept, its output) in $GAME_OUT.
start_with() {
    case $1 in
    closed) "$GAME" "${ARGS[@]}" >&- 2>"$GAME_OUT" & ;;
    all-closed) "$GAME" "${ARGS[@]}" <&- >&- 2>&- & ;;
    full | gone) /usr/bin/python3 "$E2E_DIR/exec_with_output.py" "$1" "$GAME" "${ARGS[@]}" 2>"$GAME_OUT" & ;;
    head) "$GAME" "${ARGS[@]}" 2>"$GAME_OUT" > >(head -n 1 >"$E2E_TMP/head.out") & ;;
    read) "$GAME" "${ARGS[@]}" 2>&1 > >(cat >"$GAME_OUT") & ;;
    esac
    GAME_PID=$!
    E2E_PIDS+=("$GAME_PID")
}

settings_lines() { tr -d '\r' <"$HOME/.config/Vantorel/Vantorel.conf" | cut -d' ' -f1 | tr '\n' ' '; }

# Columns: output | starts
CASES='
closed | 3
all-closed | 3
full | 1
gone | 1
head | 1
read | 1
'
while IFS='|' read -r output starts; do
    output=$(tr -d ' ' <<<"$output")
    [[ -z $output ]] && continue
    [[ $output == *"${OUTPUT_CASE:-}"* ]] || continue
    for start in $(seq "$starts"); do
        make_home
        start_with "$output"
        wait_for_window
        wait_for_picture
        press_key Escape
        wait_for_exit 10
        expect_status 0
        # Nothing of the game's landed in the file that took a free number.
        [[ $(settings_lines) == "w h a f ns nm aa " ]] ||
            fail "$output: the settings file holds $(settings_lines)"
    done
    case $output in
    head) grep -qx "Created $HOME/.config/Vantorel path." "$E2E_TMP/head.out" ||
        fail "head: the first line was \"$(cat "$E2E_TMP/head.out")\"" ;;
    read)
        # Every line whole and in the order the game printed them.
        sleep 0.5
        expected="Created $HOME/.config/Vantorel path.|OpenGLDrawer: Display is 32bit.|Using GLEW version: |Shader support: OpenGL shaders available."
        got=$(grep -E '^(Created|OpenGLDrawer: Display|Using GLEW|Shader support)' "$GAME_OUT" | sed 's/^Using GLEW version: .*/Using GLEW version: /' | paste -sd'|')
        [[ $got == "$expected" ]] || fail "read: lines \"$got\", expected \"$expected\"" ;;
    esac
    pass "standard output $output: the game played and ended with status 0 ($(tr -d " " <<<"$starts") start(s))"
done <<<"$CASES"
