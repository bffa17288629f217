#!/usr/bin/env bash
# Measures candidate stream parameters on every path a Linux player has:
# PipeWire through its ALSA plugin, ALSA's pulse plugin into PipeWire's
# PulseAudio server, JACK (dummy back end, 1024-frame periods) and the ALSA
# file device (held to real time by tests/e2e/pace_sound.py). For each
# path and each "LATENCY FRAMES" pair (as bench/StreamProbe.cpp takes them)
# it plays a tone for SECONDS with build/test/stream_probe and, where a
# server mixes, times another program's 3-second tone beside it. Run by hand:
#   tools/stream_bench.sh [build/test] [SECONDS] ['LATENCY FRAMES' ...]
# Under load: BENCH_CPUS=0,1 runs everything on those cores, beside
# BENCH_LOAD busy processes (default none), as a game's drawing threads keep
# a small machine busy.
if [[ -n ${BENCH_CPUS:-} && ${ZARNOVEL_PINNED:-} != "$BENCH_CPUS" ]]; then
    exec env ZARNOVEL_PINNED="$BENCH_CPUS" taskset -c "$BENCH_CPUS" bash "$0" "$@"
fi
tests=$(cd "$(dirname "$0")/../tests/e2e" && pwd)
source "$tests/sound.sh"
own_bus "$0" "$@"
build=$(cd "${1:-build/test}" && pwd)
seconds=${2:-4}
shift 2 || true
candidates=("$@")
((${#candidates[@]})) || candidates=("0 0" "0.02 0" "0.02 512" "0.05 1024" "game game")
GAME=$build/stream_probe
source "$tests/lib.sh" "$GAME"
tone "$E2E_TMP/tone.wav"
for _ in $(seq "${BENCH_LOAD:-0}"); do
    (while :; do :; done) &
    E2E_PIDS+=("$!")
done

probe() { # label API candidate: one line of figures
    local label=$1 api=$2 latency frames taken=- line
    read -r latency frames <<<"$3"
    "$GAME" "$api" "$latency" "$frames" "$seconds" >"$E2E_TMP/probe.out" 2>/dev/null &
    local pid=$!
    sleep 0.5
    if [[ -n ${CLIENT:-} ]]; then taken=$(seconds_taken $CLIENT); fi
    wait "$pid"
    line=$(tail -n1 "$E2E_TMP/probe.out")
    printf '%-9s %-6s %-6s | %s | other tone %s s\n' "$label" "$latency" "$frames" "$line" "$taken"
}

for candidate in "${candidates[@]}"; do
    make_home
    start_pipewire
    CLIENT="pw-play $E2E_TMP/tone.wav"
    probe pipewire ALSA "$candidate"
    printf 'pcm.!default { type pulse }\nctl.!default { type pulse }\n' >"$HOME/.asoundrc"
    probe pulse ALSA "$candidate"
    stop_pipewire

    make_home
    start_jack 1024
    jackd=${E2E_PIDS[-1]}
    mkdir -p "$E2E_TMP/client-home"
    printf '%s\n' 'pcm.!default { type plug slave.pcm "jackout" }' \
        'pcm.jackout { type jack playback_ports { 0 system:playback_1 1 system:playback_2 } }' \
        >"$E2E_TMP/client-home/.asoundrc"
    CLIENT="env HOME=$E2E_TMP/client-home sox -q $E2E_TMP/tone.wav -t alsa default"
    probe jack JACK "$candidate"
    kill "$jackd"
    wait "$jackd" 2>/dev/null || true
    unset JACK_DEFAULT_SERVER

    make_home
    capture_audio "$E2E_TMP/file.wav"
    CLIENT=
    probe alsa-file ALSA "$candidate"
done
