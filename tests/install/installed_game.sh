#!/usr/bin/env bash
# The game as installed: the build tree installed into a fresh prefix (and
# once more under DESTDIR), then that installed program started from another
# folder under a private X server. Its title page shows, the chord of the
# first page turn is captured through an ALSA file device, Escape ends it
# with status 0, and everything it reads comes from the prefix's
# share/games/zarnovel.
# A program with no data beside it or in the share folder says so in one
# line and still runs.
# Usage: installed_game.sh BUILD_DIR
BUILD=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/../e2e/lib.sh"
check() { /usr/bin/python3 "$E2E_DIR/game_check.py" "$@"; }

prefix="$E2E_TMP/prefix"
cmake --install "$BUILD" --prefix "$prefix" >"$E2E_TMP/install.log" 2>&1 ||
    fail "cmake --install failed: $(cat "$E2E_TMP/install.log")"
GAME="$prefix/games/zarnovel"
data="$prefix/share/games/zarnovel"
[[ -x $GAME ]] || fail "no program at games/zarnovel"
for folder in levels synthPatches pitches fonts; do
    [[ -d $data/$folder ]] || fail "no $folder in share/games/zarnovel"
done
font="$data/fonts/MarsNeedsCunnilingus.ttf"
[[ -L $font ]] || fail "the installed font is not a link"
[[ -f $font ]] || fail "the installed font links to nothing: $(readlink "$font")"
cmp -s "$font" /usr/share/fonts/truetype/dotgothic16/DotGothic16-Regular.ttf ||
    fail "the font link does not reach the system's DotGothic16"
[[ -f $data/fonts/LICENSE-DotGothic16.txt && ! -L $data/fonts/LICENSE-DotGothic16.txt ]] ||
    fail "no font licence beside the link"
pass "layout: games/zarnovel, share/games/zarnovel with the font linked"

stage="$E2E_TMP/stage"
DESTDIR="$stage" cmake --install "$BUILD" --prefix /usr >"$E2E_TMP/destdir.log" 2>&1 ||
    fail "DESTDIR install failed: $(cat "$E2E_TMP/destdir.log")"
[[ -x $stage/usr/games/zarnovel && -d $stage/usr/share/games/zarnovel/levels ]] ||
    fail "DESTDIR install: not under DESTDIR/usr"
[[ $(readlink "$stage/usr/share/games/zarnovel/fonts/MarsNeedsCunnilingus.ttf") == \
    /usr/share/fonts/truetype/dotgothic16/DotGothic16-Regular.ttf ]] ||
    fail "DESTDIR install: the font link points into the staging folder"
grep -q "^Exec=/usr/games/zarnovel$" "$stage/usr/share/applications/zarnovel.desktop" ||
    fail "DESTDIR install: menu entry does not start /usr/games/zarnovel"
pass "DESTDIR install puts the prefix's layout under DESTDIR"

# --- The installed program, started from an unrelated folder.
start_xvfb 1920x1080x24
make_home
wav="$E2E_TMP/chord.wav"
capture_audio "$wav"
cd "$E2E_TMP"
start_game -win -w 1280 -h 720
wait_for_window
found=
for _ in $(seq 100); do
    screenshot "$E2E_TMP/title.png"
    (($(check count "$E2E_TMP/title.png" 100 390 1100 90 yellow) > 200)) && found=1 && break
    sleep 0.1
done
[[ -n $found ]] || fail "no yellow story line on the title page"
pass "installed program: the title page's story line shows"

# The first page turns by itself after 30 frames, with the chord. When it
# reaches the file depends on the machine's pace, so look at what has been
# captured until the chord is there, for 20 s at most.
heard=
chord=
for _ in $(seq 40); do
    if heard=$(/usr/bin/python3 "$HERE/chord_check.py" "$wav" 2>&1); then chord=1; break; fi
    sleep 0.5
done
[[ -n $chord ]] || fail "no story chord in the captured audio ($heard)"
pass "installed program: the story chord is captured ($heard)"

kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended by itself"
press_key Escape
wait_for_exit 5
expect_status 0
for complaint in "No game data" "Could not" "No parameter count" "does not match"; do
    grep -q -F "$complaint" "$GAME_OUT" && fail "the installed game complained: $complaint"
done
pass "installed program: Escape ends it with status 0, every data file found"

# --- A program with no data anywhere it looks.
alone="$E2E_TMP/alone/games"
mkdir -p "$alone"
cp "$GAME" "$alone/zarnovel"
GAME="$alone/zarnovel"
start_game -win -w 640 -h 360 -ns
wait_for_window
for _ in $(seq 100); do grep -q "No game data" "$GAME_OUT" && break; sleep 0.05; done
expected="FilePath: No game data (levels, synthPatches, pitches, fonts) in $alone or in $alone/../share/games/zarnovel"
[[ $(grep -c -F "No game data" "$GAME_OUT") -eq 1 ]] || fail "not one line about the missing data"
grep -q -x -F "$expected" "$GAME_OUT" || fail "the missing-data line does not name both folders"
kill -0 "$GAME_PID" 2>/dev/null || fail "the game without data ended by itself"
press_key Escape
wait_for_exit 5
expect_status 0
pass "no data anywhere: one line names both folders, the game goes on and ends with status 0"
