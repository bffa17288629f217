#!/usr/bin/env bash
# Bad input, one row each, through the real binary: damaged or odd data files
# beside a private copy of the game, odd settings and options. Every row ends
# in a playing game (a drawn window that Escape ends with status 0) with its
# message, or in a clean exit with its message, within seconds.
#
# Columns: name | setup (a function below, with its words) | arguments (none:
# the settings file decides) | outcome | lines (";"-separated; a line starting
# with "!" must not appear).
# Outcomes: plays (windowed), plays-fullscreen, plays-level (the level is
# entered with presses of space until the first line shows), in-level (the
# level is entered with presses of space until its speed bar shows, in a
# window of 1280 x 720), sound (plays,
# and the captured audio is not silent), calm (sound, and no tenth of a
# second of the story chord louder than the shipped patches play it, with
# room to spare), exits.
# BAD_INPUT_ROW=text runs only the rows whose name holds the text.
source "$(dirname "$0")/lib.sh"

ROWS='
settings without an antialiasing line | settings w 640;h 360;f 0;ns 1 | | plays | !antialiasing
an empty settings file | settings_empty | | plays-fullscreen | !antialiasing;!DirectSound
HOME unset | no_home | | plays-fullscreen | Error: Could not find Application Data directory.;Could not create .Vantorel/Vantorel.conf;!antialiasing;!DirectSound
-a 6 from the help text | none | -win -w 640 -h 360 -a 6 -ns | plays | OpenGLDrawer: Using 4x antialiasing instead.
settings without an audio API line | capture_settings w 640;h 360;a 0;f 0 | | sound | !PortAudioDevice Error;!Using ALSA instead
-aa DirectSound | capture | -win -w 640 -h 360 -aa DirectSound | sound | PortAudioDevice: Using ALSA instead.
-aa OSS | capture | -win -w 640 -h 360 -aa OSS | sound | PortAudioDevice: Using ALSA instead.
a pitch file that is a FIFO | fifo pitches/a.txt | -win -w 640 -h 360 -ns | plays | pitches/a.txt: it is a FIFO, not a regular file
a pitch file linked to /dev/zero | link /dev/zero pitches/a.txt | -win -w 640 -h 360 -ns | plays | pitches/a.txt: it is a device, not a regular file
patches with a million lines after their values | long_patches 1000000 | -win -w 640 -h 360 -ns | plays | SeqBass.inl: it is larger than 1048576 bytes;Bom.inl: it is larger than 1048576 bytes
a small JPEG declaring a huge level | huge_level_jpeg | -win -w 640 -h 360 -ns | plays-level | episode1.png: it declares 14080 x 16128 pixels
a level image that is a FIFO | fifo levels/episode1.png | -win -w 640 -h 360 -ns | plays-level | LevelMap: Could not load level image: 
the level saved as 8-bit greyscale | level_as L | -win -w 1280 -h 720 -ns | in-level | !LevelMap: Could not load level image
the level saved as a palette image | level_as P | -win -w 1280 -h 720 -ns | in-level | !LevelMap: Could not load level image
w 0 and h 0 in the settings | settings w 0;h 0;a 0;f 0;ns 1 | | plays | Using default width = 1280;Using default height = 720
a settings size the window layer refuses | settings w 4000;h 3000;a 0;f 1;ns 1 | | plays-fullscreen | Using default width = 1280;Could not open the window
a settings file that is a FIFO | settings_fifo | | plays-fullscreen | Settings: Not reading
stray entries beside one pitch file | stray_pitches keep | -win -w 640 -h 360 -ns | plays | !PitchReader: No pitch file
stray entries and no pitch file | stray_pitches | -win -w 640 -h 360 -ns | plays | PitchReader: No pitch file with a pitch in
a patch distGain of nan | capture_patch Bom.inl distGain nan | -win -w 640 -h 360 | calm | PolyphonicSynth: Refused distGain = nan in patch file
a patch distGain of inf | capture_patch Bom.inl distGain inf | -win -w 640 -h 360 | calm | PolyphonicSynth: Refused distGain = inf in patch file
a patch attackTime of -inf | capture_patch Bom.inl attackTime -inf | -win -w 640 -h 360 | calm | PolyphonicSynth: Refused attackTime = -inf in patch file
a patch releaseTime of inf | capture_patch Bom.inl releaseTime inf | -win -w 640 -h 360 | calm | PolyphonicSynth: Refused releaseTime = inf in patch file
a patch noteLength of 1e30 | capture_patch Bom.inl noteLength 1e30 | -win -w 640 -h 360 | calm | PolyphonicSynth: Refused noteLength = 1e+30 in patch file
a patch noteLength of nan | capture_patch Bom.inl noteLength nan | -win -w 640 -h 360 | calm | PolyphonicSynth: Refused noteLength = nan in patch file
patch files missing | capture_no_patches | -win -w 640 -h 360 | calm | PolyphonicSynth: Could not open patch file
patch files corrupt | capture_corrupt_patches | -win -w 640 -h 360 | calm | PolyphonicSynth: No parameter count in patch file
a replay with a damaged line | replay_file damaged | -win -w 640 -h 360 -ns --replay bad.replay | exits | bad.replay: line 9: not a count of steps and actions (as "37 R J");!OpenGLDrawer
a replay of another level | replay_file other_level | -win -w 640 -h 360 -ns --replay bad.replay | exits | bad.replay: recorded on another level (map 0123456789abcdef, ;!OpenGLDrawer
--replay without its file | none | -win -w 640 -h 360 -ns --replay | exits | --replay: no replay file given;!OpenGLDrawer
a damaged best run | best_run | -win -w 1280 -h 720 -ns | in-level | No ghost: ;/zarnovel/best-run.replay: line 3: expected "level" and 16 hexadecimal digits
'

start_xvfb 1280x720x24
SOURCE_DIR=$(cd "$(dirname "$GAME")" && pwd)
GAME=$SOURCE_DIR/$(basename "$GAME")

# A private copy of the game's folder: data is found beside the executable.
fresh_game() {
    GAME_DIR=$(mktemp -d "$E2E_TMP/game.XXXXXX")
    cp "$GAME" "$GAME_DIR/zarnovel"
    cp -r "$SOURCE_DIR/levels" "$SOURCE_DIR/synthPatches" "$SOURCE_DIR/pitches" "$GAME_DIR/"
    ln -s "$SOURCE_DIR/fonts" "$GAME_DIR/fonts"
}
settings_file() { echo "$HOME/.config/Vantorel/Vantorel.conf"; }

# --- setups ---
none() { :; }
settings() { # "key value;key value;..." as CR LF lines
    mkdir -p "$(dirname "$(settings_file)")"
    tr ';' '\n' <<<"$*" | sed 's/$/\r/' >"$(settings_file)"
}
capture() {
    WAV="$E2E_TMP/row.wav"
    rm -f "$WAV"
    capture_audio "$WAV"
}
capture_settings() { capture && settings "$@"; }
capture_patch() { # file parameter value: one value line of a shipped patch replaced
    capture
    sed -i "s|^ *[^ ]*f, // $2:|    $3f, // $2:|" "$GAME_DIR/synthPatches/$1"
    grep -q "^    $3f, // $2:" "$GAME_DIR/synthPatches/$1" || fail "no $2 line in $1"
}
capture_no_patches() { capture && rm -rf "${GAME_DIR:?}/synthPatches"; }
capture_corrupt_patches() {
    capture
    local patch
    for patch in "$GAME_DIR"/synthPatches/*.inl; do
        for _ in $(seq 60); do echo 'x7f#@!'; done >"$patch"
    done
}
fifo() { rm -rf "${GAME_DIR:?}/$1" && mkfifo "$GAME_DIR/$1"; }
link() { rm -rf "${GAME_DIR:?}/$2" && ln -s "$1" "$GAME_DIR/$2"; }
settings_empty() { mkdir -p "$(dirname "$(settings_file)")" && : >"$(settings_file)"; }
no_home() { # the settings folder is then relative: start where nothing is
    unset HOME
    cd "$GAME_DIR"
}
settings_fifo() { mkdir -p "$(dirname "$(settings_file)")" && mkfifo "$(settings_file)"; }
long_patches() { # N lines after each patch's values
    local patch
    for patch in "$GAME_DIR"/synthPatches/*.inl; do
        head -n 41 "$SOURCE_DIR/synthPatches/$(basename "$patch")" >"$patch.new"
        awk -v n="$1" 'BEGIN { for (i = 0; i < n; i++) print "0.5f," }' >>"$patch.new"
        mv "$patch.new" "$patch"
    done
}
huge_level_jpeg() {
    /usr/bin/convert -size 64x64 xc:white "$E2E_TMP/small.jpg"
    /usr/bin/python3 - "$E2E_TMP/small.jpg" "$GAME_DIR/levels/episode1.png" <<'PY'
import sys
data = bytearray(open(sys.argv[1], 'rb').read())
frame = data.find(b'\xff\xc0')
data[frame + 5:frame + 9] = (16128).to_bytes(2, 'big') + (14080).to_bytes(2, 'big')
open(sys.argv[2], 'wb').write(data)
PY
}
level_as() { # MODE: the level saved in that PIL mode, the red values kept
    /usr/bin/python3 - "$1" "$GAME_DIR/levels/episode1.png" <<'PY'
import sys
from PIL import Image
red = Image.open(sys.argv[2]).convert("RGB").getchannel("R")
# From greyscale, PIL's palette maps index i to grey i: the same values.
(red if sys.argv[1] == "L" else red.convert("P")).save(sys.argv[2])
PY
    [[ $(file -b "$GAME_DIR/levels/episode1.png") == *"8-bit "@(grayscale|colormap)* ]] ||
        fail "the level was not saved as wanted: $(file -b "$GAME_DIR/levels/episode1.png")"
}
stray_pitches() { # every shipped pitch file but one (with "keep") replaced by stray entries
    local first=
    for file in "$GAME_DIR"/pitches/*.txt; do
        if [[ ${1:-} == keep && -z $first ]]; then first=$file; continue; fi
        rm "$file"
    done
    echo 440 >"$GAME_DIR/pitches/STRAY.TXT"
    mkdir "$GAME_DIR/pitches/folder.txt"
    echo 440 >"$GAME_DIR/pitches/backup.txt~"
    : >"$GAME_DIR/pitches/empty.txt"
    printf 'no\nnumbers\n' >"$GAME_DIR/pitches/words.txt"
}
replay_file() { # KIND: bad.replay, a recorded win damaged so
    local good=$E2E_DIR/../replays/steady.replay
    case $1 in
    damaged) sed '9 s/$/ X/' "$good" >bad.replay ;;
    other_level) sed 's/^level .*/level 0123456789abcdef/' "$good" >bad.replay ;;
    esac
}
best_run() { # a best run in the data folder whose level line is damaged
    mkdir -p "$HOME/.local/share/zarnovel"
    sed 's/^level .*/level zz/' "$E2E_DIR/../replays/steady.replay" \
        >"$HOME/.local/share/zarnovel/best-run.replay"
}

# --- outcomes ---
press_until_line() { # presses space until the game prints the line
    local deadline=$(($(date +%s) + 30))
    until grep -qF -- "$1" "$GAME_OUT"; do
        (($(date +%s) < deadline)) || fail "\"$1\" never showed"
        kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended by itself"
        press_key space
        sleep 0.3
    done
}
escape_ends_it() {
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended by itself"
    press_key Escape
    wait_for_exit 5
    expect_status 0
}
# audible: the loudest tenth of a second of the first chord captured so far,
# RMS scaled to 0..1000. Only its first 1.7 s count: the pages turn every
# 1.8 s with a new chord.
audible() {
    /usr/bin/python3 - "$WAV" <<'PY'
import sys
import numpy
raw = open(sys.argv[1], 'rb').read()[44:]
samples = numpy.frombuffer(raw[:len(raw) // 2 * 2], dtype='<i2').astype(float) / 32768
block = 8820  # a tenth of a second, both channels
blocks = samples[:len(samples) // block * block].reshape(-1, block)
levels = 1000 * numpy.sqrt((blocks ** 2).mean(axis=1))
sounding = numpy.nonzero(levels >= 1)[0]
start = int(sounding[0]) if len(sounding) else 0
print(int(levels[start:start + 17].max()) if len(levels) else 0)
PY
}

run_row() { # name setup arguments outcome lines
    local name=$1 setup=$2 arguments=$3 outcome=$4 lines=$5 line
    cd "$E2E_TMP"
    make_home
    fresh_game
    GAME=$GAME_DIR/zarnovel
    read -r -a setupWords <<<"${setup%% *}"
    local setupArgs=
    [[ $setup == *" "* ]] && setupArgs=${setup#* }
    "${setupWords[0]}" $setupArgs
    read -r -a args <<<"$arguments"
    if [[ $outcome == exits ]]; then
        local status=0
        timeout 20 "$GAME" "${args[@]}" >"$GAME_OUT" 2>&1 || status=$?
        [[ $status -eq 0 ]] || fail "$name: exit status $status"
    else
        start_game "${args[@]}"
        wait_for_window
        case $outcome in
        plays) wait_for_picture ;;
        plays-fullscreen) wait_for_picture root ;;
        plays-level) wait_for_picture && press_until_line "${lines%%;*}" ;;
        in-level)
            wait_for_picture
            local deadline=$(($(date +%s) + 40))
            # The speed bar's white frame along the top of the level.
            until screenshot "$E2E_TMP/level.png" &&
                (($(/usr/bin/python3 "$E2E_DIR/game_check.py" count "$E2E_TMP/level.png" 640 32 608 4 white) > 200)); do
                (($(date +%s) < deadline)) || fail "$name: the level never showed"
                kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended by itself"
                press_key space
                sleep 0.3
            done
            sleep 0.5
            ;;
        sound | calm)
            wait_for_picture
            # Wait for the title's chord instead of for an amount of
            # audio: when it comes depends on the machine's pace.
            local deadline=$(($(date +%s) + 20))
            until [[ -s $WAV ]] && (($(audible) > 1)); do
                (($(date +%s) < deadline)) || fail "$name: no sound was captured"
                sleep 0.2
            done
            if [[ $outcome == calm ]]; then
                sleep 1 # the chord's loudest part
                local loudest
                loudest=$(audible)
                # The shipped chord peaks at 200 to 250 (the fallback level
                # near 150); not-a-number reached the device at full scale
                # (about 900), the voices' initial sound is near 4 times the
                # shipped chord. On a loaded machine the stream may start
                # late, so that the first page's chord sounds less than 1.8 s
                # before the second's: a longer release then overlaps them
                # (366 measured).
                ((loudest <= 450)) || fail "$name: too loud ($loudest)"
                echo "  loudest tenth of a second: $loudest"
            fi
            ;;
        esac
        escape_ends_it
    fi
    IFS=';' read -r -a expected <<<"$lines"
    for line in "${expected[@]}"; do
        if [[ $line == '!'* ]]; then
            grep -qF -- "${line#!}" "$GAME_OUT" && fail "$name: printed \"${line#!}\""
        else
            grep -qF -- "$line" "$GAME_OUT" || fail "$name: no line \"$line\""
        fi
    done
    pass "$name"
}

ORIGINAL_GAME=$GAME
while IFS='|' read -r name setup arguments outcome lines; do
    trim() { sed 's/^ *//; s/ *$//' <<<"$1"; }
    name=$(trim "$name")
    [[ -z $name ]] && continue
    [[ $name == *"${BAD_INPUT_ROW:-}"* ]] || continue
    GAME=$ORIGINAL_GAME
    run_row "$name" "$(trim "$setup")" "$(trim "$arguments")" "$(trim "$outcome")" "$(trim "$lines")"
done <<<"$ROWS"
