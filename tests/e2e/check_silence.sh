#!/usr/bin/env bash
# Plays the real game again and again, its sound captured through an ALSA
# file device, and fails when the music falls silent during play: every
# 2-second window of the captured level music must carry sound. Run by hand
# (it takes minutes), not by the test command:
#   tests/e2e/check_silence.sh [--jack] build/test/zarnovel [RUNS [SECONDS]]
# RUNS plays (default 20) of SECONDS of level play each (default 40), with
# random runs and jumps. Prints one line a run (windows, quietest and
# loudest) and a summary; the status is 1 when any run had a silent window.
# Alone the file device is held to real time by pace_sound.py. With --jack
# (packages: tools/setup.sh --silence-check) it passes the sound on to a
# private JACK server, which takes it a JACK period at a time (JACK_PERIOD
# frames, default 1024). Either way the callback gets buffers of one size
# (512 frames), in which the voices are rendered side by side.
route=
if [[ ${1:-} == --jack ]]; then
    route=jack
    shift
fi
source "$(dirname "$0")/lib.sh"
runs=${2:-20}
seconds=${3:-40}
# Far below the quietest bar of the level music (about 0.03), far above the
# dither of nothing.
silent=0.002
check() { /usr/bin/python3 "$E2E_DIR/game_check.py" "$@"; }
start_xvfb 1920x1080x24
[[ -z $route ]] || start_jack "${JACK_PERIOD:-1024}"

keys() {
    timeout 10 xdotool search --sync --name '^Zarnovel Episode$' windowfocus --sync "$@" \
        2>>"$E2E_TMP/xdotool.err" || true
}

failed=0
for run in $(seq "$runs"); do
    make_home
    wav="$E2E_TMP/run$run.wav"
    capture_audio "$wav" "$route"
    start_game -win -w 1280 -h 720
    wait_for_window
    # Through the story pages: a press a while until the level's speed bar shows.
    inLevel=0
    for _ in $(seq 60); do
        screenshot "$E2E_TMP/shot.png"
        if (($(check count "$E2E_TMP/shot.png" 640 32 608 4 white) > 200)); then
            inLevel=1
            break
        fi
        keys key space
        sleep 0.3
    done
    ((inLevel)) || fail "run $run: the level did not start"
    first=$(stat -c %s "$wav")
    end=$(($(date +%s) + seconds))
    while (($(date +%s) < end)); do
        direction=$([[ $((RANDOM % 2)) -eq 0 ]] && echo Left || echo Right)
        keys keydown "$direction" sleep "0.$((RANDOM % 9 + 1))" key space \
            sleep "0.$((RANDOM % 9 + 1))" keyup "$direction"
        kill -0 "$GAME_PID" 2>/dev/null || fail "run $run: the game ended by itself"
    done
    last=$(stat -c %s "$wav")
    press_key Escape
    wait_for_exit 5
    expect_status 0
    mapfile -t rms < <(check windows "$wav" "$first" "$last" 2)
    ((${#rms[@]} > 0)) || fail "run $run: no level music was captured"
    quiet=$(printf '%s\n' "${rms[@]}" | sort -g | head -n1)
    loud=$(printf '%s\n' "${rms[@]}" | sort -g | tail -n1)
    silences=$(printf '%s\n' "${rms[@]}" | awk -v s="$silent" '$1 < s { n++ } END { print n + 0 }')
    verdict=ok
    if ((silences > 0)); then
        verdict=SILENT
        failed=$((failed + 1))
        cp "$wav" "${SILENCE_KEEP:-/tmp}/silent-run$run.wav" 2>/dev/null || true
    fi
    echo "run $run: ${#rms[@]} windows of 2 s, RMS $quiet to $loud, $silences silent: $verdict"
    rm -f "$wav"
done
echo "$failed of $runs runs fell silent"
((failed == 0))
