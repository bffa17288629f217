#!/usr/bin/env bash
# The game in a decimal-comma locale (most of Europe and South America) sounds
# as in the "C" locale: the title's chord and the level's music (standing
# still: the bass and the pad, from one pitch file) captured sample for
# sample from their first sound on.
source "$(dirname "$0")/lib.sh"

start_xvfb 1280x720x24
LOCALES=$E2E_TMP/locales
mkdir -p "$LOCALES"
# localedef warns about details of its sources but makes the locale.
localedef -i de_DE -f UTF-8 "$LOCALES/de_DE.UTF-8" >/dev/null 2>&1 || true
[[ -d $LOCALES/de_DE.UTF-8 ]] || fail "localedef could not make de_DE.UTF-8 (package locales)"
[[ $(LOCPATH=$LOCALES LC_ALL=de_DE.UTF-8 locale -k decimal_point) == 'decimal_point=","' ]] ||
    fail "the made locale has no decimal comma"

# A private copy of the game with one pitch file, so both runs draw the same.
SOURCE_DIR=$(cd "$(dirname "$GAME")" && pwd)
GAME_DIR=$E2E_TMP/game
mkdir -p "$GAME_DIR/pitches"
cp "$SOURCE_DIR/$(basename "$GAME")" "$GAME_DIR/zarnovel"
cp -r "$SOURCE_DIR/levels" "$SOURCE_DIR/synthPatches" "$SOURCE_DIR/fonts" "$GAME_DIR/"
cp "$(ls "$SOURCE_DIR"/pitches/*.txt | head -n 1)" "$GAME_DIR/pitches/"
GAME=$GAME_DIR/zarnovel

# play LOCALE NAME: the title's chord in NAME-title.wav, then the level's
# music after it in NAME.wav.
play() {
    make_home
    # Ahead of the screens, the level's music follows the title's chord
    # after seconds of silence, whatever the pace of the key presses.
    capture_audio "$E2E_TMP/$2.wav" ahead
    LOCPATH=$LOCALES LC_ALL=$1 start_game -win -w 1280 -h 720
    wait_for_window
    wait_for_picture
    local deadline=$(($(date +%s) + 20))
    # The unpaced file device runs ahead of the screen; the chord sounds for
    # seconds, so two seconds of audio after its start are soon there.
    until /usr/bin/python3 "$E2E_DIR/sound_compare.py" onset "$E2E_TMP/$2.wav" 2; do
        (($(date +%s) < deadline)) || fail "$2: the title's chord never sounded"
        sleep 0.2
    done
    cp "$E2E_TMP/$2.wav" "$E2E_TMP/$2-title.wav"
    # Into the level: the speed bar's white frame shows.
    deadline=$(($(date +%s) + 40))
    until screenshot "$E2E_TMP/level.png" &&
        (($(/usr/bin/python3 "$E2E_DIR/game_check.py" count "$E2E_TMP/level.png" 640 32 608 4 white) > 200)); do
        (($(date +%s) < deadline)) || fail "$2: the level never showed"
        press_key space
        sleep 0.3
    done
    # The file device runs ahead: seconds of the level's music are soon there.
    until /usr/bin/python3 "$E2E_DIR/sound_compare.py" onset-last "$E2E_TMP/$2.wav" 4; do
        (($(date +%s) < deadline)) || fail "$2: the level's music never sounded"
        sleep 0.2
    done
    press_key Escape
    wait_for_exit 10
    expect_status 0
}

play C plain
play de_DE.UTF-8 comma
/usr/bin/python3 "$E2E_DIR/sound_compare.py" same "$E2E_TMP/plain-title.wav" "$E2E_TMP/comma-title.wav" ||
    fail "the title's chord differs in the decimal-comma locale"
pass "the title's chord is the same sample for sample in a decimal-comma locale"
# Only its first bar: a press of the key that started the level may land in
# it as a jump, and from the next bar on a moving player gets a random melody.
/usr/bin/python3 "$E2E_DIR/sound_compare.py" same "$E2E_TMP/plain.wav" "$E2E_TMP/comma.wav" last 2 ||
    fail "the level's music differs in the decimal-comma locale"
pass "the level's first bar of music is the same sample for sample in a decimal-comma locale"
