#!/usr/bin/env bash
# Plays the real game in a private X server with real key presses (xdotool
# into its window), by one of the routes below, and keeps the replay the game
# writes at the win:
#   tools/record_replay.sh build/test/zarnovel ROUTE OUT.replay [tries]
# A route that falls short of the mark (the rhythm's jitter can miss the exit
# of a shaft) is played again from the start, up to `tries` times (3).
# This is how the recorded wins in tests/replays/ were made.
#
# Routes, all the way the README describes (right across the yard, up the
# cleft with presses of jump, right along the street into the tower's
# doorway, up its shaft with quick presses), at their own paces:
#   steady   jump every 7 steps in the shafts, a hop every 50 on the street
#   quick    jump every 4 to 5 steps, short holds
#   slow     a few steps right, a long stand, then gently: every 12 in the
#            tower (the ghost's test races it while standing at the start)
#   paused   steady, with two pauses (P) on the street and in the tower
#   hops     a hop every 20 steps on the street, every 9 in the tower
#   tapped   left to the garden wall first, then the yard by taps of Right
#            shorter than a step, and every 6 in the shafts
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
route=${2:?usage: $0 GAME ROUTE OUT.replay [tries]}
out=$(realpath -m "${3:?usage: $0 GAME ROUTE OUT.replay [tries]}")
tries=${4:-3}
source "$root/tests/e2e/lib.sh"
start_xvfb 1280x720x24
export ZARNOVEL_TEST_LINES=1

# frames N: N steps of 15 ms, in seconds.
frames() { awk -v n="$1" 'BEGIN { printf "%.3f", n * 0.015 }'; }
# rhythm STEPS GAP: presses space about every GAP steps for STEPS steps; the
# gaps vary by up to 40 % either way, as a person's do.
rhythm() {
    local chain
    read -r -a chain < <(awk -v total="$1" -v gap="$2" -v seed="$RANDOM" 'BEGIN {
        srand(seed)
        for (t = 0; t < total; t += g) { g = gap * (0.6 + 0.8 * rand()); printf "key space sleep %.3f ", g * 0.015 }
        printf "\n"
    }')
    keys "${chain[@]}"
}
hold() { keys keydown "$1" sleep "$(frames "$2")" keyup "$1"; }
# climb STEPS GAP [KEY]: presses jump in a rhythm, holding KEY meanwhile.
climb() {
    [[ -n ${3:-} ]] && keys keydown "$3"
    rhythm "$1" "$2"
    [[ -n ${3:-} ]] && keys keyup "$3"
    return 0
}
pause_for() { keys key p sleep "$1" key p; }

play_route() {
    case $route in
    steady)
        hold Right 100; climb 300 7 Right; hold Right 60; climb 500 50 Right; hold Right 150
        climb 420 7 ;;
    quick)
        hold Right 90; climb 260 4 Right; hold Right 50; climb 420 45 Right; hold Right 120
        climb 360 5 ;;
    slow)
        hold Right 27; sleep 4.5; hold Right 110; climb 400 9 Right; hold Right 80
        climb 600 70 Right; hold Right 200; climb 700 12 ;;
    paused)
        hold Right 100; climb 300 7 Right; hold Right 60; climb 250 50 Right; pause_for 1.5
        climb 250 50 Right; hold Right 150; climb 200 7; pause_for 1; climb 400 7 ;;
    hops)
        hold Right 100; climb 300 6 Right; hold Right 60; climb 500 20 Right; hold Right 150
        climb 420 9 ;;
    tapped)
        hold Left 60; local _
        for _ in $(seq 45); do keys key --delay 5 Right sleep 0.03; done
        hold Right 80; climb 300 6 Right; hold Right 60; climb 500 40 Right; hold Right 150
        climb 420 6 ;;
    *) fail "no route named $route" ;;
    esac
}

for try in $(seq "$tries"); do
    make_home
    start_game -win -w 640 -h 360 -ns
    wait_for_window
    # Through the story pages, a press at a time, until play starts.
    for _ in $(seq 60); do
        grep -q "^test: play starts" "$GAME_OUT" && break
        kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended by itself"
        keys key space
        sleep 0.4
    done
    expect_line "play starts"
    play_route
    for _ in $(seq 100); do
        grep -q "^test: kept the last run" "$GAME_OUT" && break
        sleep 0.1
    done
    if grep -q "^test: kept the last run" "$GAME_OUT"; then
        cp "$HOME/.local/share/zarnovel/last-run.replay" "$out"
        echo "$route: $(grep -o 'won in [0-9]* steps' "$GAME_OUT"), kept in $out"
        exit 0
    fi
    echo "$route: try $try did not reach the mark"
    press_key Escape
    wait_for_exit 10 || true
done
fail "$route did not reach the mark in $tries tries"
