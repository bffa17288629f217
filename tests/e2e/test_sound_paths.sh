#!/usr/bin/env bash
# The game's sound on every path a Linux player has, one row each: the title
# chord and the music during play reach the output at the levels the game
# plays them, another program's sound plays on undisturbed beside it where a
# server mixes both, and the game ends on Escape with status 0. The servers
# are the real ones, started here in a private D-Bus session and runtime
# folder: PipeWire with its session manager and its PulseAudio server, and a
# JACK server with its dummy back end (both keep real time with no sound
# card). The last rows take the server away during play: the game must go on
# silently and still quit at once, costing no more processor time than
# without sound, and play on where the music stood once a server is back.
#
# Columns: name | route (a function below) | arguments | ending | lines (";"-
# separated; a line starting with "!" must not appear; @lost and @back stand
# for the lines of a stream lost and back, as the first holds a ";").
# Endings: escape (the checks above, then Escape), server-gone (the server
# stops during play; the game goes on drawing and Escape ends it within a
# second), server-back (the server stops during play: in the second and
# third seconds after, the game's processor time is within 10 points of a
# share of a core of the same game with -ns; the server starts again: its
# music is back within 5 seconds), sink-swap (PipeWire's default sink is
# destroyed and another made: the music is back within 5 seconds, in the
# new one), silent (no device: the one line, a game that plays and quits).
# Each game tells at its end what its stream's callback met
# (ZARNOVEL_STREAM_REPORT): on every path with sound the buffers are of one
# size and the output latency is at most 50 ms.
# SOUND_ROW=text runs only the rows whose name holds the text.
source "$(dirname "$0")/sound.sh"
own_bus "$0" "$@"
source "$(dirname "$0")/lib.sh"

ROWS='
bare ALSA (file device) | alsa_file | | escape | !PortAudioDevice Error;!PortAudioDevice: Using
PipeWire through its ALSA plugin | pipewire_alsa | | escape | !PortAudioDevice Error;!PortAudioDevice: Using
PulseAudio path (ALSA pulse plugin) | pulse | | escape | !PortAudioDevice Error;!PortAudioDevice: Using
JACK | jack | -aa JACK | escape | !PortAudioDevice Error;!PortAudioDevice: Using
no usable device | no_device | | silent | PortAudioDevice Error: Could not open stream.
PipeWire stopped during play | pipewire_alsa | | server-gone | !PortAudioDevice Error;!PortAudioDevice: Using;@lost
JACK stopped during play | jack | -aa JACK | server-gone | !PortAudioDevice Error;!PortAudioDevice: Using;@lost
PipeWire stopped and started again | pipewire_alsa | | server-back | !PortAudioDevice Error;!PortAudioDevice: Using;@lost;@back
the default sink of PipeWire destroyed and another made | pipewire_alsa | | sink-swap | !PortAudioDevice Error;!PortAudioDevice: Using
'

check() { /usr/bin/python3 "$E2E_DIR/game_check.py" "$@"; }
export ZARNOVEL_STREAM_REPORT=1
# PortAudio's lines on standard error would split the game's own.
GAME_ERR=$E2E_TMP/game.err
start_xvfb 1280x720x24
tone "$E2E_TMP/tone.wav"

# --- routes: each sets up the home made by make_home, starts its server and
# sets CAPTURE (the file that receives what is played), RECORD (a command
# that starts recording it once the game plays, or none), CLIENT (a command
# that plays the tone as another program, or none) and STOP (what takes the
# server away).
alsa_file() {
    CAPTURE=$E2E_TMP/file.wav
    capture_audio "$CAPTURE"
    RECORD=: CLIENT= STOP=
}
pipewire_alsa() {
    start_pipewire
    CAPTURE=$E2E_TMP/sink.wav
    # No .asoundrc: the ALSA default is PipeWire's plugin, as on a desktop.
    RECORD="record_sink $CAPTURE" CLIENT="pw-play $E2E_TMP/tone.wav" STOP=stop_pipewire
}
pulse() {
    pipewire_alsa
    printf 'pcm.!default { type pulse }\nctl.!default { type pulse }\n' >"$HOME/.asoundrc"
}
jack() {
    start_jack 1024
    JACKD_PID=${E2E_PIDS[-1]}
    CAPTURE=$E2E_TMP/jack.wav
    # The other program plays through ALSA's JACK plugin, from a home of its
    # own.
    mkdir -p "$E2E_TMP/client-home"
    printf '%s\n' 'pcm.!default { type plug slave.pcm "jackout" }' \
        'pcm.jackout { type jack playback_ports { 0 system:playback_1 1 system:playback_2 } }' \
        >"$E2E_TMP/client-home/.asoundrc"
    RECORD=record_game_ports
    CLIENT="env HOME=$E2E_TMP/client-home sox -q $E2E_TMP/tone.wav -t alsa default"
    STOP=stop_jack
}
record_game_ports() { # the game's own output ports, once it has made them
    local ports=() _
    for _ in $(seq 100); do
        mapfile -t ports < <(jack_lsp 2>/dev/null | grep -v '^system:')
        ((${#ports[@]} >= 2)) && break
        sleep 0.05
    done
    ((${#ports[@]} >= 2)) || fail "the game made no JACK output ports"
    record_jack "$CAPTURE" "${ports[@]:0:2}"
}
stop_jack() {
    kill "$JACKD_PID" 2>/dev/null || true
    wait "$JACKD_PID" 2>/dev/null || true
}
no_device() {
    # No sound card, no server: ALSA's default leads to a server that is not
    # there.
    XDG_RUNTIME_DIR=$(mktemp -d "$E2E_TMP/runtime.XXXXXX")
    chmod 700 "$XDG_RUNTIME_DIR"
    export XDG_RUNTIME_DIR
    CAPTURE= RECORD=: CLIENT= STOP=
}

# --- the checks
bytes() { stat -c %s "$CAPTURE" 2>/dev/null || echo 0; }
# cpu_share PID SECONDS: the process's processor time over that many seconds,
# in percent of one core; the threads' shares, the largest first, go to
# $E2E_TMP/threads.
cpu_share() {
    local before after begin end hz
    hz=$(getconf CLK_TCK)
    threads() { awk '{ print FILENAME, $14 + $15 }' /proc/"$1"/task/*/stat 2>/dev/null; }
    threads "$1" >"$E2E_TMP/threads.before"
    begin=$(date +%s%N)
    sleep "$2"
    threads "$1" >"$E2E_TMP/threads.after"
    end=$(date +%s%N)
    awk -v hz="$hz" -v s="$(((end - begin) / 1000000))" '
        NR == FNR { was[$1] = $2; next }
        { share = 100 * ($2 - was[$1]) / hz / (s / 1000); total += share
          split($1, part, "/"); printf "%s %.1f\n", part[5], share }
        END { printf "all %.1f\n", total }' "$E2E_TMP/threads.before" "$E2E_TMP/threads.after" |
        sort -k2 -g -r >"$E2E_TMP/threads"
    awk '$1 == "all" { print $2 }' "$E2E_TMP/threads"
}
# cpu_seconds PID HOW: the larger (HOW max) or smaller (min) of the
# process's shares of a core in two seconds one after the other. Other
# programs' load comes and goes and moves the game's share, so the -ns game
# is taken at its larger and the one compared with it at its smaller: only
# what the game keeps taking counts.
cpu_seconds() {
    local first second
    first=$(cpu_share "$1" 1)
    cp "$E2E_TMP/threads" "$E2E_TMP/threads.first"
    second=$(cpu_share "$1" 1)
    awk -v a="$first" -v b="$second" -v how="$2" \
        'BEGIN { printf "%.1f", (how == "max") == (a > b) ? a : b }'
    if [[ $2 == min ]] && awk -v a="$first" -v b="$second" 'BEGIN { exit !(a < b) }'; then
        cp "$E2E_TMP/threads.first" "$E2E_TMP/threads"
    fi
}
# The same game with -ns, standing at the start of the level: its share of a
# core, once.
SILENT_CPU=
silent_cpu() {
    [[ -n $SILENT_CPU ]] && return 0
    make_home
    start_game -win -w 1280 -h 720 -ns
    wait_for_window
    wait_for_picture
    enter_level
    sleep 1
    SILENT_CPU=$(cpu_seconds "$GAME_PID" max)
    press_key Escape
    wait_for_exit 5
    echo "  with -ns the game takes $SILENT_CPU % of a core"
}
# music_back NAME [SINK]: records the sink for five seconds; its last two
# seconds must hold the level's music.
music_back() {
    local windows
    CAPTURE=$E2E_TMP/back.wav
    rm -f "$CAPTURE"
    record_sink "$CAPTURE" "${2:-auto_null}"
    sleep 5
    stop_recording
    mapfile -t windows < <(check windows "$CAPTURE" 0 "$(bytes)" 1)
    echo "  the sink's seconds from then on: ${windows[*]}"
    ((${#windows[@]} >= 4)) || fail "$1: only ${#windows[@]} seconds recorded"
    awk -v a="${windows[-1]}" -v b="${windows[-2]}" 'BEGIN { exit !(a >= 0.005 && b >= 0.005) }' ||
        fail "$1: the music is not back 5 seconds later (RMS a second: ${windows[*]})"
}
node_id() { # NAME: the id of PipeWire's node of that name
    pw-cli ls Node | awk -v name="node.name = \"$1\"" '
        $1 == "id" { id = $2; sub(",", "", id) } index($0, name) { print id; exit }'
}
# The shipped chord's loudest tenth of a second is 0.20 to 0.25 (RMS), the
# level's music about 0.03 in its quietest 2 seconds; a path that drops or
# stalls buffers loses most of either.
check_levels() { # name chordEnd playStart playEnd
    local chord windows quiet
    chord=$(check loudest "$CAPTURE" 0 "$2")
    mapfile -t windows < <(check windows "$CAPTURE" "$3" "$4" 1)
    quiet=$(printf "%s\n" "${windows[@]}" | sort -g | head -n1)
    quiet=${quiet:-0}
    echo "  chord $chord; level music, quietest second of ${#windows[@]}: $quiet"
    awk -v c="$chord" 'BEGIN { exit !(c >= 0.15 && c <= 0.35) }' ||
        fail "$1: the title chord's loudest tenth of a second has RMS $chord, not 0.15 to 0.35"
    ((${#windows[@]} >= 3)) || fail "$1: only ${#windows[@]} seconds of level music captured"
    awk -v q="$quiet" 'BEGIN { exit !(q >= 0.005) }' ||
        fail "$1: a second of level music has RMS $quiet (${windows[*]})"
}

check_report() { # name: the stream report's figures, once the game has ended
    local line calls smallest largest underflows latency
    line=$(grep -F 'PortAudioDevice: Stream report: ' "$GAME_OUT") || fail "$1: no stream report"
    read -r calls smallest largest underflows latency < <(sed -E \
        's/.*: ([0-9]+) callbacks of ([0-9]+) to ([0-9]+) frames, ([0-9]+) underflows, output latency ([0-9.]+) s.*/\1 \2 \3 \4 \5/' \
        <<<"$line")
    [[ $calls =~ ^[0-9]+$ && $underflows =~ ^[0-9]+$ ]] || fail "$1: unreadable report: $line"
    ((calls > 0)) || fail "$1: the stream never called back"
    ((smallest == largest)) || fail "$1: buffers of $smallest to $largest frames"
    awk -v l="$latency" 'BEGIN { exit !(l > 0 && l <= 0.050) }' || fail "$1: output latency $latency s"
    echo "  $calls buffers of $largest frames, $underflows underflows, output latency $latency s"
}

quit_playing() { # name: the game still plays, and Escape ends it
    kill -0 "$GAME_PID" 2>/dev/null || fail "$1: the game ended by itself"
    press_key Escape
    wait_for_exit 5
}

run_row() { # name route arguments ending lines
    local name=$1 route=$2 arguments=$3 ending=$4 lines=$5 line chordEnd playStart playEnd taken
    local share other
    [[ $ending == server-back ]] && silent_cpu
    make_home
    unset JACK_DEFAULT_SERVER
    "$route"
    read -r -a args <<<"$arguments"
    start_game -win -w 1280 -h 720 "${args[@]}"
    $RECORD
    wait_for_window
    wait_for_picture
    sleep 2.5 # the first chord, at its loudest in its first second
    chordEnd=$(bytes)
    enter_level
    case $ending in
    escape)
        playStart=$(bytes)
        keys keydown Right sleep 1 key space sleep 1 key space sleep 1 key space sleep 1 keyup Right
        playEnd=$(bytes)
        [[ -z $CLIENT ]] || taken=$(seconds_taken $CLIENT)
        [[ $RECORD == : ]] || stop_recording
        [[ -z $CLIENT ]] || echo "  another program's 3-second tone took $taken s"
        check_levels "$name" "$chordEnd" "$playStart" "$playEnd"
        if [[ -n $CLIENT ]]; then
            [[ $taken != failed ]] || fail "$name: another program could not play: $(cat "$E2E_TMP/client.log")"
            # Less than the tone's length: it did not play at all.
            awk -v t="$taken" 'BEGIN { exit !(t >= 2.9 && t < 4) }' ||
                fail "$name: another program's 3-second tone took $taken s beside the game"
        fi
        quit_playing "$name"
        ;;
    server-gone)
        [[ $RECORD == : ]] || stop_recording
        $STOP
        sleep 2
        kill -0 "$GAME_PID" 2>/dev/null || fail "$name: the game ended when the server went away"
        screenshot "$E2E_TMP/gone1.png"
        sleep 0.5
        screenshot "$E2E_TMP/gone2.png"
        [[ $(/usr/bin/compare -metric AE "$E2E_TMP/gone1.png" "$E2E_TMP/gone2.png" null: 2>&1) != 0 ]] ||
            fail "$name: the picture stood still after the server went away"
        press_key Escape
        wait_for_exit 1
        ;;
    server-back)
        [[ $RECORD == : ]] || stop_recording
        $STOP
        sleep 1
        share=$(cpu_seconds "$GAME_PID" min)
        echo "  the server gone, the game takes $share % of a core"
        awk -v s="$share" -v q="$SILENT_CPU" 'BEGIN { exit !(s <= q + 10) }' ||
            fail "$name: $share % of a core without the server, $SILENT_CPU % with -ns;" \
                "threads: $(head -n 6 "$E2E_TMP/threads" | tr '\n' ' ')"
        start_pipewire again
        music_back "$name"
        quit_playing "$name"
        ;;
    sink-swap)
        [[ $RECORD == : ]] || stop_recording
        pw-cli destroy "$(node_id auto_null)" >/dev/null
        pw-cli create-node adapter '{ factory.name = support.null-audio-sink node.name = other_sink
            media.class = Audio/Sink object.linger = true audio.position = [ FL FR ] }' >/dev/null
        for _ in $(seq 100); do
            other=$(node_id other_sink)
            [[ -n $other ]] && break
            sleep 0.05
        done
        [[ -n $other ]] || fail "$name: no new sink"
        music_back "$name" other_sink
        quit_playing "$name"
        ;;
    silent)
        quit_playing "$name"
        ;;
    esac
    expect_status 0
    [[ $ending == escape || $ending == server-back ]] && check_report "$name"
    IFS=';' read -r -a expected <<<"$lines"
    for line in "${expected[@]}"; do
        line=${line/#@lost/Lost the sound output; trying again.}
        line=${line/#@back/Sound output back.}
        if [[ $line == '!'* ]]; then
            grep -qF -- "${line#!}" "$GAME_OUT" && fail "$name: printed \"${line#!}\""
        else
            [[ $(grep -cxF -- "$line" "$GAME_OUT") == 1 ]] || fail "$name: not once \"$line\""
        fi
    done
    [[ $route == pipewire_alsa || $route == pulse ]] && stop_pipewire
    [[ $route == jack ]] && stop_jack
    pass "$name"
}

while IFS='|' read -r name route arguments ending lines; do
    trim() { sed 's/^ *//; s/ *$//' <<<"$1"; }
    name=$(trim "$name")
    [[ -z $name ]] && continue
    [[ $name == *"${SOUND_ROW:-}"* ]] || continue
    run_row "$name" "$(trim "$route")" "$(trim "$arguments")" "$(trim "$ending")" "$(trim "$lines")"
done <<<"$ROWS"
