#!/usr/bin/env bash
# The settings file at the edges, through the real binary: a first start on a
# full disk, and two copies started at once with a fresh home. The file is
# never left half written, and a start without a usable file plays as a
# first start does: full screen at the display's size, with ALSA.
# SETTINGS_CASE=full or SETTINGS_CASE=two runs only one of the two.
source "$(dirname "$0")/lib.sh"

start_xvfb 1600x900x24
settings_file() { echo "$HOME/.config/Vantorel/Vantorel.conf"; }

# first_start_played OUT: nothing that a start on the built-in values of an
# unread file printed.
first_start_played() {
    grep -q "DirectSound" "$1" && fail "$1: the start fell back to the built-in audio API"
    grep -q "Using 4x antialiasing" "$1" && fail "$1: the start took the built-in antialiasing"
    return 0
}

# A full disk at the first start: one line, no file left, and each start
# plays as a first start.
full_disk() {
    FULL=$E2E_TMP/full
    mkdir -p "$FULL"
    if ! mount -t tmpfs -o size=64k tmpfs "$FULL" 2>"$E2E_TMP/mount.err"; then
        echo "skip: a full disk: cannot mount a small tmpfs here ($(cat "$E2E_TMP/mount.err"))"
        return 0
    fi
    trap 'umount "$FULL" 2>/dev/null; e2e_cleanup' EXIT
    HOME=$FULL/home
    export HOME
    unset XDG_CONFIG_HOME
    mkdir -p "$HOME/.config/Vantorel"
    dd if=/dev/zero of="$FULL/filler" bs=4k >/dev/null 2>&1 || true
    local start
    for start in 1 2; do
        start_game
        wait_for_window
        window_geometry
        [[ "$WIN_W"x"$WIN_H" == 1600x900 ]] ||
            fail "full disk, start $start: window ${WIN_W}x${WIN_H}, not the display's size"
        wait_for_picture root
        press_key Escape
        wait_for_exit 5
        expect_status 0
        [[ $(grep -c "^Could not create $(settings_file)\$" "$GAME_OUT") -eq 1 ]] ||
            fail "full disk, start $start: no single line about the settings file"
        first_start_played "$GAME_OUT"
        [[ -z $(ls -A "$HOME/.config/Vantorel") ]] ||
            fail "full disk, start $start: left $(ls -A "$HOME/.config/Vantorel")"
    done
    umount "$FULL"
    trap e2e_cleanup EXIT
    pass "full disk: one line, no file left, both starts full screen at the display's size"
}

running_copies() {
    local pid count=0
    for pid in "$@"; do kill -0 "$pid" 2>/dev/null && count=$((count + 1)); done
    echo "$count"
}

# Two copies started at once with a fresh home. The first plays full screen;
# the second in a window of its own, at once: neither waits for the other,
# and both read the whole settings file.
two_copies() {
    local round a b deadline windowed before pid status
    for round in 1 2; do
        make_home
        "$GAME" >"$E2E_TMP/a.out" 2>&1 &
        a=$!
        "$GAME" >"$E2E_TMP/b.out" 2>&1 &
        b=$!
        E2E_PIDS+=("$a" "$b")
        deadline=$(($(date +%s) + 30))
        # Both have a window with an OpenGL context while both run.
        until grep -q "^Shader support" "$E2E_TMP/a.out" && grep -q "^Shader support" "$E2E_TMP/b.out"; do
            (($(date +%s) < deadline)) ||
                fail "two copies, round $round: a copy still opens its window 30 s later"
            [[ $(running_copies "$a" "$b") -eq 2 ]] || fail "two copies, round $round: a copy ended"
            sleep 0.1
        done
        GAME_PID=$a
        wait_for_window
        wait_for_picture root
        windowed=$(cat "$E2E_TMP/a.out" "$E2E_TMP/b.out" |
            grep -c "^Another copy of the game is playing on this display: this one opens a window.$") || true
        [[ $windowed -eq 1 ]] || fail "two copies, round $round: $windowed copies opened a window"
        first_start_played "$E2E_TMP/a.out"
        first_start_played "$E2E_TMP/b.out"
        [[ $(tr -d '\r' <"$(settings_file)" | cut -d' ' -f1 | tr '\n' ' ') == "w h a f ns nm aa " ]] ||
            fail "two copies: the settings file is $(od -c "$(settings_file)" | head -3)"
        # Escape ends the copy that has the keyboard, then the other.
        while (($(running_copies "$a" "$b") > 0)); do
            before=$(running_copies "$a" "$b")
            press_key Escape
            deadline=$(($(date +%s) + 10))
            while (($(running_copies "$a" "$b") == before)); do
                (($(date +%s) < deadline)) || fail "two copies, round $round: Escape ended neither"
                sleep 0.05
            done
        done
        for pid in $a $b; do
            status=0
            wait "$pid" || status=$?
            [[ $status -eq 0 ]] || fail "two copies, round $round: exit status $status"
        done
    done
    pass "two copies at once: one full screen, one in a window at once, one whole settings file"
}

case ${SETTINGS_CASE:-all} in
full) full_disk ;;
two) two_copies ;;
*) full_disk && two_copies ;;
esac
