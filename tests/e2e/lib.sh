# Helpers for the end-to-end scripts, which drive the real binary from outside
# in a private X server. Source this file; the game's path is $1 of the script.
set -euo pipefail

GAME=${GAME:-${1:?usage: $0 /path/to/zarnovel}}
E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
E2E_TMP=$(mktemp -d)
E2E_PIDS=()
GAME_PID=
GAME_OUT="$E2E_TMP/game.out"

e2e_cleanup() {
    local pid
    for pid in "${E2E_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${E2E_PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    if [[ -s $GAME_OUT ]]; then
        echo "--- game output:" >&2
        cat "$GAME_OUT" >&2
    fi
    if [[ -s $E2E_TMP/xdotool.err ]]; then
        echo "--- xdotool errors:" >&2
        cat "$E2E_TMP/xdotool.err" >&2
    fi
    exit 1
}

pass() { echo "ok: $*"; }

# start_xvfb [WIDTHxHEIGHTxDEPTH]: a private X server on a free display
# number; exports DISPLAY.
source "$E2E_DIR/../../tools/xvfb.sh"
start_xvfb() {
    local status=0
    xvfb_start "${1:-1920x1080x24}" "$E2E_TMP/xvfb.log" || status=$?
    E2E_PIDS+=("$XVFB_PID")
    [[ $status -eq 0 ]] || fail "Xvfb did not start: $(cat "$E2E_TMP/xvfb.log")"
}

# make_home: a fresh, empty home folder for the game's settings.
make_home() {
    HOME=$(mktemp -d "$E2E_TMP/home.XXXXXX")
    export HOME
    unset XDG_CONFIG_HOME XDG_DATA_HOME
}

# capture_audio FILE [ahead|jack]: the game's default ALSA device, in the
# home made by make_home, writes what it plays to FILE as 16-bit stereo WAV at
# 44100 Hz. Alone the file device is not paced: the stream would run as fast
# as it can (hundreds of times real time, gigabytes a minute), so it pipes the
# sound through pace_sound.py, which holds it to real time, about as a sound
# card's buffer would. With "ahead" it lets the stream run 16 times faster,
# far ahead of the screens, so that what the game plays after a pause in the
# sound follows seconds of silence. With "jack" the file device passes the
# sound on to the JACK server named by JACK_DEFAULT_SERVER (see start_jack),
# which takes it at the pace of real time, a JACK period at a time.
capture_audio() {
    local slave=null file="|/usr/bin/python3 $E2E_DIR/pace_sound.py $1"
    [[ ${2:-} == ahead ]] && file="$file 16"
    [[ ${2:-} == jack ]] && slave=tojack file=$1
    cat >"$HOME/.asoundrc" <<ASOUND
pcm.!default { type plug slave { pcm "capturewav" format S16_LE rate 44100 channels 2 } }
pcm.capturewav { type file slave.pcm "$slave" file "$file" format "wav" }
pcm.tojack { type plug slave.pcm "jackout" }
pcm.jackout { type jack playback_ports { 0 system:playback_1 1 system:playback_2 } }
ASOUND
}

# start_jack FRAMES: a private JACK server whose dummy back end plays no
# sound card but keeps real time, FRAMES a period at 44100 Hz; exports
# JACK_DEFAULT_SERVER so the game's ALSA device finds it, and keeps the JACK
# library from starting a server of its own when that one is gone. A client
# that asks while the server is still coming up is turned away, and
# "jack_wait -w" then gives up instead of waiting, so it asks again a while.
# With "realtime" as the second word the server runs as JACK users run it,
# with real-time priority (where the user may).
start_jack() {
    local _ realtime=--no-realtime
    [[ ${2:-} == realtime ]] && realtime=--realtime
    JACK_DEFAULT_SERVER=zarnovel-check-$$
    JACK_NO_START_SERVER=1
    export JACK_DEFAULT_SERVER JACK_NO_START_SERVER
    jackd -n "$JACK_DEFAULT_SERVER" "$realtime" -d dummy -r 44100 -p "$1" \
        >"$E2E_TMP/jackd.log" 2>&1 &
    E2E_PIDS+=("$!")
    for _ in $(seq 100); do
        [[ $(timeout 5 jack_wait -c 2>/dev/null) == running ]] && return 0
        sleep 0.1
    done
    fail "the JACK server did not start: $(cat "$E2E_TMP/jackd.log")"
}

# start_game ARGS...: runs the game in the background; output in $GAME_OUT,
# standard error too unless GAME_ERR names a file of its own for it. With
# GAME_STAMPS naming a file, the output comes through a pipe that also
# writes each line there after the monotonic time it came (stamp_lines.py).
start_game() {
    if [[ -n ${GAME_STAMPS:-} ]]; then
        local pipe=$E2E_TMP/game.pipe
        rm -f "$pipe"
        mkfifo "$pipe"
        /usr/bin/python3 "$E2E_DIR/stamp_lines.py" "$GAME_OUT" "$GAME_STAMPS" <"$pipe" &
        E2E_PIDS+=("$!")
        if [[ -n ${GAME_ERR:-} ]]; then
            "$GAME" "$@" >"$pipe" 2>"$GAME_ERR" &
        else
            "$GAME" "$@" >"$pipe" 2>&1 &
        fi
    elif [[ -n ${GAME_ERR:-} ]]; then
        "$GAME" "$@" >"$GAME_OUT" 2>"$GAME_ERR" &
    else
        "$GAME" "$@" >"$GAME_OUT" 2>&1 &
    fi
    GAME_PID=$!
    E2E_PIDS+=("$GAME_PID")
}

# wait_for_window: sets WID to the game's top-level window once it is mapped.
# A search ends early with an X error when a window it is looking at goes away
# (the game gives up a window whose antialiasing the server refuses and opens
# another), so it is searched again until the game's start has had a minute.
wait_for_window() {
    local deadline=$(($(date +%s) + 60))
    WID=
    while :; do
        WID=$(timeout 20 xdotool search --sync --onlyvisible --name '^Zarnovel Episode$' 2>/dev/null |
            head -n1) || true
        [[ -n $WID ]] && return 0
        (($(date +%s) < deadline)) || break
        kill -0 "$GAME_PID" 2>/dev/null || break
        sleep 0.1
    done
    fail "no window titled \"Zarnovel Episode\" appeared"
}

# window_geometry: sets WIN_X, WIN_Y, WIN_W, WIN_H of $WID.
window_geometry() {
    local key value
    while IFS='=' read -r key value; do
        case $key in
        X) WIN_X=$value ;; Y) WIN_Y=$value ;;
        WIDTH) WIN_W=$value ;; HEIGHT) WIN_H=$value ;;
        esac
    done < <(xdotool getwindowgeometry --shell "$WID")
}

# press_key KEY: a real key press and release into the game's window (focus
# it first; without a window manager keys otherwise go to the window under the
# pointer). A game that quits on the press may destroy its window before
# xdotool sends the release; xdotool then skips the release (sometimes with
# an error) and the server keeps the key held down, so the next game started
# on this display would find it pressed at once. So the key is always
# released in the server afterwards (a release of a key that is up is
# dropped). Callers check the outcome, e.g. with wait_for_exit.
press_key() {
    timeout 10 xdotool search --sync --name '^Zarnovel Episode$' windowfocus --sync \
        key --delay 40 "$1" 2>"$E2E_TMP/xdotool.err" || true
    xdotool keyup "$1" 2>/dev/null || true
}

# keys XDOTOOL-COMMANDS...: xdotool's commands, sent to the game's window.
keys() {
    timeout 30 xdotool search --sync --name '^Zarnovel Episode$' windowfocus --sync "$@" \
        2>>"$E2E_TMP/xdotool.err" || true
}

# enter_level: through the story pages, a press a while until the level's
# speed bar shows.
enter_level() {
    local _
    for _ in $(seq 60); do
        screenshot "$E2E_TMP/shot.png"
        (($(/usr/bin/python3 "$E2E_DIR/game_check.py" count "$E2E_TMP/shot.png" 640 32 608 4 white) > 200)) &&
            return 0
        kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended by itself"
        keys key space
        sleep 0.3
    done
    fail "the level did not start"
}

# expect_line TEXT: waits up to ten seconds for the game's test line
# "test: TEXT" (the game prints them with ZARNOVEL_TEST_LINES=1).
expect_line() {
    local _
    for _ in $(seq 100); do
        grep -qF "test: $1" "$GAME_OUT" && return 0
        sleep 0.1
    done
    fail "the game did not tell \"$1\""
}

# screenshot FILE: the game's window as a person sees it.
screenshot() {
    xwd -id "$WID" -silent | /usr/bin/convert xwd:- "$1" || fail "screenshot failed"
}

# wait_for_picture [root]: waits until the game has drawn something (the
# first frames of a screen load its images and fonts, and input is seen only
# between frames; a loaded machine may take many seconds over them). With
# "root" the whole screen is looked at, as a full-screen game draws into a
# window of its own above the titled one.
wait_for_picture() {
    local deadline
    deadline=$(($(date +%s) + 60))
    while (($(date +%s) <= deadline)); do
        if [[ ${1:-} == root ]]; then
            xwd -root -silent | /usr/bin/convert xwd:- "$E2E_TMP/ready.png" || fail "screenshot failed"
        elif ! xwd -id "$WID" -silent 2>/dev/null | /usr/bin/convert xwd:- "$E2E_TMP/ready.png" 2>/dev/null; then
            wait_for_window # the window found first was given up for another
            continue
        fi
        [[ $(region_max "$E2E_TMP/ready.png" "100%x100%+0+0") -gt 0 ]] && return 0
        sleep 0.1
    done
    fail "nothing was drawn in the window"
}

# pixel FILE X Y: prints "R G B" (0..255).
pixel() {
    /usr/bin/convert "$1" -format \
        "%[fx:int(255*p{$2,$3}.r+0.5)] %[fx:int(255*p{$2,$3}.g+0.5)] %[fx:int(255*p{$2,$3}.b+0.5)]" info:
}

# region_max FILE WxH+X+Y: the brightest channel value (0..255) in a rectangle.
region_max() {
    /usr/bin/convert "$1" -crop "$2" +repage -format '%[fx:int(255*maxima+0.5)]' info:
}

# wait_for_exit SECONDS: waits at most that long for the game to end; sets
# GAME_STATUS. Fails when it is still running.
wait_for_exit() {
    local deadline
    deadline=$(($(date +%s%N) + $(awk "BEGIN { printf \"%d\", $1 * 1000000000 }")))
    while kill -0 "$GAME_PID" 2>/dev/null; do
        if (($(date +%s%N) > deadline)); then
            fail "the game was still running $1 s later"
        fi
        sleep 0.02
    done
    GAME_STATUS=0
    wait "$GAME_PID" || GAME_STATUS=$?
}

# expect_status 0: the game's exit status.
expect_status() {
    [[ $GAME_STATUS -eq $1 ]] || fail "exit status $GAME_STATUS, expected $1"
}
