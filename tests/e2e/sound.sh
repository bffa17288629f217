# Helpers for the scripts that play the game into real sound servers, as a
# desktop runs them. Source before lib.sh and call own_bus first. Everything
# started here is private to the script: its bus, its runtime folder, its
# server names, its files.

# own_bus "$0" "$@": runs the script again inside a private D-Bus session
# (the session bus a desktop's servers expect), unless it already runs in the
# one made for it: exec keeps the process id, so the inner run finds it as
# its parent.
own_bus() {
    local script=$1
    shift
    if [[ ${ZARNOVEL_BUS_PARENT:-} != "$PPID" ]]; then
        exec env ZARNOVEL_BUS_PARENT=$$ dbus-run-session -- bash "$script" "$@"
    fi
    unset ZARNOVEL_BUS_PARENT
}

SERVER_PIDS=()

# start_pipewire [again]: PipeWire with its session manager and its
# PulseAudio server, in a private runtime folder (exported as
# XDG_RUNTIME_DIR, so the game's ALSA default and ALSA's pulse plugin find
# them), with the null sink as the default output. Returns when the sink is
# there. With "again" the servers start in the folder of the last start, as
# when a user's session restarts them under a running game.
start_pipewire() {
    local _
    if [[ ${1:-} != again ]]; then
        XDG_RUNTIME_DIR=$(mktemp -d "$E2E_TMP/runtime.XXXXXX")
        chmod 700 "$XDG_RUNTIME_DIR"
        export XDG_RUNTIME_DIR
    fi
    unset PULSE_SERVER PIPEWIRE_REMOTE PIPEWIRE_RUNTIME_DIR
    mkdir -p "$E2E_TMP/server-home"
    HOME=$E2E_TMP/server-home pipewire >"$E2E_TMP/pipewire.log" 2>&1 &
    PIPEWIRE_PID=$!
    E2E_PIDS+=("$!")
    for _ in $(seq 100); do
        [[ -S $XDG_RUNTIME_DIR/pipewire-0 ]] && break
        sleep 0.05
    done
    HOME=$E2E_TMP/server-home wireplumber >"$E2E_TMP/wireplumber.log" 2>&1 &
    SERVER_PIDS+=("$!")
    E2E_PIDS+=("$!")
    HOME=$E2E_TMP/server-home pipewire-pulse >"$E2E_TMP/pipewire-pulse.log" 2>&1 &
    SERVER_PIDS+=("$!")
    E2E_PIDS+=("$!")
    for _ in $(seq 200); do
        if pw-cli ls Node 2>/dev/null | grep -q 'node.name = "auto_null"' &&
            [[ -S $XDG_RUNTIME_DIR/pulse/native ]]; then
            return 0
        fi
        sleep 0.05
    done
    fail "PipeWire did not start: $(cat "$E2E_TMP/pipewire.log" "$E2E_TMP/wireplumber.log")"
}

# stop_pipewire: the servers go away, as when a user's session restarts them.
stop_pipewire() {
    local pid
    for pid in "${SERVER_PIDS[@]}" "$PIPEWIRE_PID"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${SERVER_PIDS[@]}" "$PIPEWIRE_PID"; do wait "$pid" 2>/dev/null || true; done
    SERVER_PIDS=()
}

# record_sink FILE [SINK]: records what reaches PipeWire's null sink (or the
# sink of that name), 16-bit stereo at 44100 Hz; sets RECORD_PID. Stop it
# with stop_recording.
record_sink() {
    pw-record --target "${2:-auto_null}" -P '{ stream.capture.sink = true }' --rate 44100 \
        --channels 2 --format s16 "$1" >"$E2E_TMP/pw-record.log" 2>&1 &
    RECORD_PID=$!
    E2E_PIDS+=("$!")
}

# record_jack FILE PORT...: records the JACK output ports named (16-bit WAV).
record_jack() {
    local file=$1
    shift
    jack_rec -f "$file" -d 600 -b 16 "$@" >"$E2E_TMP/jack_rec.log" 2>&1 &
    RECORD_PID=$!
    E2E_PIDS+=("$!")
}

stop_recording() {
    kill -INT "$RECORD_PID" 2>/dev/null || true
    wait "$RECORD_PID" 2>/dev/null || true
}

# tone FILE: three seconds of a quiet sine, the other program's sound.
tone() {
    sox -q -n -r 44100 -c 2 -b 16 "$1" synth 3 sine 660 vol 0.05
}

# seconds_taken COMMAND...: runs it and prints how long it took (seconds,
# to the hundredth), or "failed" when it failed; gives up on it after 20 s.
seconds_taken() {
    local begin end status=0
    begin=$(date +%s%N)
    timeout 20 "$@" >>"$E2E_TMP/client.log" 2>&1 || status=$?
    end=$(date +%s%N)
    if ((status != 0 && status != 124)); then
        echo failed
    else
        awk -v t="$((end - begin))" 'BEGIN { printf "%.2f", t / 1e9 }'
    fi
}
