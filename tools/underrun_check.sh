#!/usr/bin/env bash
# Plays the real game under load and counts the sound's underruns, on the
# two paths that pace it in real time through a server: PipeWire through its
# ALSA plugin, and JACK (dummy back end, 1024-frame periods). Everything runs
# on two cores (taskset), in a 1280 x 720 window, for SECONDS of level play
# with random runs and jumps. Run by hand, not by the test command:
#   tools/underrun_check.sh build/test/zarnovel [SECONDS [CPUS]]
# (SECONDS default 60, CPUS default 0,1; UNDERRUN_PATHS="PipeWire" or
# "JACK" plays one path only). Prints one line a path: the
# stream's output latency, the buffers the callback got, the callback
# thread's share of a core, the underflows the callback was told of
# (paOutputUnderflow, from the game's ZARNOVEL_STREAM_REPORT line), and the
# server's own count: for PipeWire the cycles in which the game's node did
# not finish (pw-top's ERR column, read from pw-profiler), for JACK the
# clients the server found unfinished ("XRun") and the cycles it could not
# process ("Process error").
cpus=${3:-0,1}
if [[ ${ZARNOVEL_PINNED:-} != "$cpus" ]]; then
    exec env ZARNOVEL_PINNED="$cpus" taskset -c "$cpus" bash "$0" "$@"
fi
tests=$(cd "$(dirname "$0")/../tests/e2e" && pwd)
source "$tests/sound.sh"
own_bus "$0" "$@"
source "$tests/lib.sh"
seconds=${2:-60}
export ZARNOVEL_STREAM_REPORT=1
check() { /usr/bin/python3 "$E2E_DIR/game_check.py" "$@"; }
start_xvfb 1920x1080x24

play() {
    local end=$(($(date +%s) + seconds)) direction
    while (($(date +%s) < end)); do
        direction=$([[ $((RANDOM % 2)) -eq 0 ]] && echo Left || echo Right)
        keys keydown "$direction" sleep "0.$((RANDOM % 9 + 1))" key space \
            sleep "0.$((RANDOM % 9 + 1))" keyup "$direction"
        kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended by itself"
    done
}
# The game's report: "calls frames underflows latency cpu wall".
report() {
    sed -nE 's/.*Stream report: ([0-9]+) callbacks of ([0-9]+) to ([0-9]+) frames, ([0-9]+) underflows, output latency ([0-9.]+) s, callback thread ([-0-9.]+) s of processor time in ([0-9.]+) s.*/\1 \2-\3 \4 \5 \6 \7/p' \
        "$GAME_OUT"
}
line() { # path server-count
    local calls frames underflows latency cpu wall
    read -r calls frames underflows latency cpu wall < <(report)
    [[ -n ${calls:-} ]] || fail "$1: no stream report"
    printf '%-8s | output latency %s s | %s buffers of %s frames | callback thread %s %% of a core | %s underflows | server: %s\n' \
        "$1" "$latency" "$calls" "$frames" "$(awk -v c="$cpu" -v w="$wall" 'BEGIN { printf "%.1f", 100 * c / w }')" \
        "$underflows" "$2"
}

# PipeWire through its ALSA plugin.
pipewire_path() {
    local profiler node errors _
    make_home
    start_pipewire
    start_game -win -w 1280 -h 720
    wait_for_window
    (cd "$E2E_TMP" && exec pw-profiler -o "$E2E_TMP/profile.log" >/dev/null 2>&1) &
    profiler=$!
    E2E_PIDS+=("$profiler")
    # PipeWire's ALSA plugin names the node's application after the program.
    node=
    for _ in $(seq 50); do
        node=$(pw-dump | /usr/bin/python3 -c '
import json, sys
for o in json.load(sys.stdin):
    props = o.get("info", {}).get("props", {}) if o.get("type", "").endswith("Node") else {}
    if props.get("application.name", "").endswith("[" + sys.argv[1] + "]"):
        print(o["id"])
        break
' "$(basename "$GAME")")
        [[ -n $node ]] && break
        sleep 0.1
    done
    [[ -n $node ]] || fail "no PipeWire node of the game"
    enter_level
    play
    press_key Escape
    wait_for_exit 5
    kill -INT "$profiler"
    wait "$profiler" 2>/dev/null || true
    # pw-profiler: 4 columns for the driver, then 8 for each follower (id
    # first, status seventh; 3 is finished).
    errors=$(awk -F'\t' -v id="$node" '{
        for (i = 5; i + 6 <= NF; i += 8) if ($i == id) { seen++; if ($(i + 6) != 3) bad++ }
    } END { printf "%d of %d cycles unfinished", bad, seen }' "$E2E_TMP/profile.log")
    line PipeWire "$errors"
    stop_pipewire
}

# JACK, real-time where the user may, as JACK users run it.
jack_path() {
    local realtime= jackd
    make_home
    chrt -f 10 true 2>/dev/null && realtime=realtime
    start_jack 1024 $realtime
    jackd=${E2E_PIDS[-1]}
    start_game -win -w 1280 -h 720 -aa JACK
    wait_for_window
    enter_level
    play
    press_key Escape
    wait_for_exit 5
    kill "$jackd"
    wait "$jackd" 2>/dev/null || true
    line JACK "$(grep -c 'JackEngine::XRun' "$E2E_TMP/jackd.log") xruns, $(grep -c 'Process error' "$E2E_TMP/jackd.log") failed cycles"
}

for path in ${UNDERRUN_PATHS:-PipeWire JACK}; do
    case $path in
    PipeWire) pipewire_path ;;
    JACK) jack_path ;;
    *) fail "no path $path" ;;
    esac
done
