#!/usr/bin/env bash
# With the font damaged the game writes with its built-in glyphs: the story
# line of the first page wraps inside the screen instead of running off its
# right edge.
source "$(dirname "$0")/lib.sh"

start_xvfb 1280x720x24
SOURCE_DIR=$(cd "$(dirname "$GAME")" && pwd)
GAME_DIR=$E2E_TMP/game
mkdir -p "$GAME_DIR/fonts"
cp "$SOURCE_DIR/$(basename "$GAME")" "$GAME_DIR/zarnovel"
cp -r "$SOURCE_DIR/levels" "$SOURCE_DIR/synthPatches" "$SOURCE_DIR/pitches" "$GAME_DIR/"
head -c 4096 /dev/urandom >"$GAME_DIR/fonts/MarsNeedsCunnilingus.ttf"
GAME=$GAME_DIR/zarnovel
make_home

check() { /usr/bin/python3 "$E2E_DIR/game_check.py" "$@"; }
start_game -win -w 1280 -h 720 -ns
wait_for_window
deadline=$(($(date +%s) + 60))
# The first page's line: yellow, from y 400.
until screenshot "$E2E_TMP/page.png" && (($(check count "$E2E_TMP/page.png" 100 390 1180 120 yellow) > 500)); do
    (($(date +%s) < deadline)) || fail "no yellow story line"
    sleep 0.2
done
sleep 0.3
screenshot "$E2E_TMP/page.png"
grep -q "OpenGLFont: Could not load font" "$GAME_OUT" || fail "the damaged font was not told"
edge=$(check count "$E2E_TMP/page.png" 1160 390 120 120 yellow)
second=$(check count "$E2E_TMP/page.png" 100 440 1060 60 yellow)
((edge == 0)) || fail "the story line reaches the right edge ($edge yellow pixels there)"
((second > 200)) || fail "the story line did not go on on a second line ($second yellow pixels)"
pass "built-in glyphs: the story line wraps inside the screen"
press_key Escape
wait_for_exit 5
expect_status 0
