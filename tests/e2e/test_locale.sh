#!/usr/bin/env bash
# The game in a decimal-comma locale (most of Europe and South America) sounds
# as in the "C" locale: the title's chord captured sample for sample from its
# first sound on.
source "$(dirname "$0")/lib.sh"

start_xvfb 1280x720x24
LOCALES=$E2E_TMP/locales
mkdir -p "$LOCALES"
# localedef warns about details of its sources but makes the locale.
localedef -i de_DE -f UTF-8 "$LOCALES/de_DE.UTF-8" >/dev/null 2>&1 || true
[[ -d $LOCALES/de_DE.UTF-8 ]] || fail "localedef could not make de_DE.UTF-8 (package locales)"
[[ $(LOCPATH=$LOCALES LC_ALL=de_DE.UTF-8 locale -k decimal_point) == 'decimal_point=","' ]] ||
    fail "the made locale has no decimal comma"

# play LOCALE NAME: the title's chord, captured in NAME-title.wav.
play() {
    make_home
    capture_audio "$E2E_TMP/$2.wav"
    LOCPATH=$LOCALES LC_ALL=$1 start_game -win -w 640 -h 360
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
    press_key Escape
    wait_for_exit 10
    expect_status 0
}

play C plain
play de_DE.UTF-8 comma
/usr/bin/python3 "$E2E_DIR/sound_compare.py" same "$E2E_TMP/plain-title.wav" "$E2E_TMP/comma-title.wav" ||
    fail "the title's chord differs in the decimal-comma locale"
pass "the title's chord is the same sample for sample in a decimal-comma locale"
