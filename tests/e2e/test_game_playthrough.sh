#!/usr/bin/env bash
# The whole game as a person plays it, with real key presses into the real
# window: the story pages of the title screen, the level played to the win by
# a fixed rhythm of keys, the time warp and the epilogue; Escape ends it with
# exit status 0. Screenshots are checked by their pixels (and copied to docs/
# when ZARNOVEL_SAVE_SHOTS names a folder); the music, captured through an
# ALSA file device, is not silent during play. Before the route the level is
# paused and resumed, the sound muted and given back, the music switched off
# and on, and the window taken to full screen and back; at the end the run's
# time is read from the game's test line and seen on the epilogue. A second
# game, with a data folder it cannot write to, plays the same way to its
# epilogue, which must not call the run a new best.
# E2E_KEEP=folder keeps every screenshot, with one at the end of each part of
# the route, to see where a run went wrong.
source "$(dirname "$0")/lib.sh"
[[ -n ${E2E_KEEP:-} ]] && trap 'cp "$E2E_TMP"/*.png "$E2E_KEEP"/ 2>/dev/null; cat "$E2E_TMP/xdotool.err" 2>/dev/null; e2e_cleanup' EXIT
check() { /usr/bin/python3 "$E2E_DIR/game_check.py" "$@"; }
start_xvfb 1920x1080x24
make_home
wav="$E2E_TMP/music.wav"
capture_audio "$wav"
export ZARNOVEL_TEST_LINES=1
GAME_STAMPS=$E2E_TMP/stamps

start_game -win -w 1280 -h 720
wait_for_window
focus() { timeout 10 xdotool search --sync --name '^Zarnovel Episode$' windowfocus --sync; }
# keys CMD...: one xdotool chain into the focused window (keydown, keyup, key,
# sleep), so the rhythm does not depend on starting a process per press.
keys() { focus && timeout 200 xdotool "$@" 2>>"$E2E_TMP/xdotool.err" || true; }
wav_bytes() { stat -c %s "$wav" 2>/dev/null || echo 0; }
alive() { kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended by itself"; }
# shot_until FILE SECONDS CHECK...: screenshots into FILE until the check
# (game_check.py count ...) with FILE as its image finds more than 200 pixels.
shot_until() {
    local file=$1 seconds=$2 deadline
    shift 2
    deadline=$(($(date +%s) + seconds))
    while :; do
        screenshot "$file"
        (($(check count "$file" "$@") > 200)) && return 0
        (($(date +%s) >= deadline)) && return 1
        sleep 0.1
    done
}

# --- Title screen: the first story line, then the artwork and the call to play.
# Until the pace of a frame is known, waits for what the game draws are bounded
# generously: a loaded machine may take seconds over its first frames.
now_ms() { echo $(($(date +%s%N) / 1000000)); }
shot_until "$E2E_TMP/title1.png" 60 100 390 1100 90 yellow ||
    fail "no yellow story line on the first page"
firstPage=$(now_ms)
read -r r g b < <(check mean "$E2E_TMP/title1.png" 0 0 1280 300)
((r < 90 && g < 90 && b < 110)) || fail "title sky is not dark night ($r $g $b)"
pass "title: first story line over the dark sky"

# The game counts frames, and how long a frame takes depends on the machine:
# time two pages turning by themselves (120 frames each) to learn it.
page_changes() { # waits until the story line differs from $1's; prints the time
    # 120 frames at up to a second each: the pace is what is being learnt.
    # The line's picture, not its count of yellow pixels: the first two
    # lines have about as many.
    local change=none deadline=$(($(date +%s) + 120))
    story_line "$1" "$E2E_TMP/line-before.png"
    while (($(date +%s) < deadline)); do
        alive
        screenshot "$E2E_TMP/page.png"
        story_line "$E2E_TMP/page.png" "$E2E_TMP/line-after.png"
        change=$(check difference "$E2E_TMP/line-before.png" "$E2E_TMP/line-after.png")
        if awk -v c="$change" 'BEGIN { exit !(c > 2) }'; then now_ms; return; fi
        sleep 0.05 # leaves the game the processor between looks
    done
    fail "the story page did not turn by itself (story line: a difference of $change in the last look)"
}
story_line() { /usr/bin/convert "$1" -crop 1100x90+100+390 +repage "$2"; }
cp "$E2E_TMP/title1.png" "$E2E_TMP/page1.png"
page_changes "$E2E_TMP/page1.png" >/dev/null
cp "$E2E_TMP/page.png" "$E2E_TMP/page2.png"
thirdPage=$(page_changes "$E2E_TMP/page2.png")
# The game never steps faster than every 15 ms; a shorter pace means the
# first page was seen late (a loaded machine's slow screenshots).
frameMs=$(awk -v t="$((thirdPage - firstPage))" 'BEGIN { p = t / 240; if (p < 15) p = 15; if (p > 120) p = 120; printf "%.2f", p }')
pass "title: pages turn by themselves, about $frameMs ms a frame"
# frames N: N frames in seconds at the measured pace.
frames() { awk -v n="$1" -v p="$frameMs" 'BEGIN { printf "%.3f", n * p / 1000 }'; }
# bound N: whole seconds to wait at most for something N frames away: three
# times the measured pace (the machine's load may grow), at least ten.
bound() { awk -v n="$1" -v p="$frameMs" 'BEGIN { s = int(3 * n * p / 1000) + 1; print (s < 10 ? 10 : s) }'; }

# The call to play comes by itself: the pages turn every 120 steps and the
# last one stays. No press here: the test cannot know the page a press will
# land on (its screenshots lag the game by seconds on a loaded machine), and
# one that lands on the call to play starts the level. Pressing through the
# pages is the title screen's unit tests' and the locale test's.
through_the_story() {
    shot_until "$E2E_TMP/title.png" "$(bound 600)" 100 630 1100 90 magenta || true
}
through_the_story
[[ $(check count "$E2E_TMP/title.png" 100 630 1100 90 magenta) -gt 200 ]] ||
    fail "no magenta call to play on the last page"
[[ $(check count "$E2E_TMP/title.png" 128 0 1024 400 red) -gt 2000 ]] ||
    fail "no red title artwork"
pass "title: artwork and \"Now go! Run! Wall jump to the past!\""

# --- The level.
keys key space
shot_until "$E2E_TMP/level_start.png" "$(bound 300)" 640 32 608 4 white || fail "no speed bar frame"
sleep 0.5
alive
screenshot "$E2E_TMP/level_start.png"
read -r r g b < <(check mean "$E2E_TMP/level_start.png" 0 120 400 200)
((r > 110 && b > 110)) || fail "level sky is not the light evening sky ($r $g $b)"
[[ $(check count "$E2E_TMP/level_start.png" 640 32 608 4 white) -gt 500 ]] || fail "no speed bar frame"
[[ $(check count "$E2E_TMP/level_start.png" 650 42 440 44 black) -gt 15000 ]] ||
    fail "speed bar is not empty at the start"
pass "level: evening sky, empty speed bar"
(($(check count "$E2E_TMP/level_start.png" 648 104 300 36 white) > 50)) || fail "no run's time under the speed bar"
pass "level: the run's time under the speed bar"

# Pause: the same picture frame after frame, dimmed, "Paused" in the middle.
keys key p
shot_until "$E2E_TMP/paused1.png" "$(bound 30)" 540 320 200 70 white || fail "no \"Paused\""
sleep "$(frames 2)"
screenshot "$E2E_TMP/paused1.png"
pauseStart=$(wav_bytes)
sleep "$(frames 60)"
screenshot "$E2E_TMP/paused2.png"
pauseEnd=$(wav_bytes)
loud=$(check loudness "$wav" "$pauseStart" "$pauseEnd")
awk "BEGIN { exit !($loud > 0.005) }" || fail "the music stopped in the pause (RMS $loud)"
[[ $(check difference "$E2E_TMP/paused1.png" "$E2E_TMP/paused2.png") == 0.00 ]] ||
    fail "the paused picture moved"
(($(check count "$E2E_TMP/paused1.png" 540 320 200 70 white) > 300)) || fail "no \"Paused\""
read -r r g b < <(check mean "$E2E_TMP/paused1.png" 0 120 400 200)
((r < 90 && b < 90)) || fail "the paused world is not dimmed ($r $g $b)"
keys key p
sleep 0.5
screenshot "$E2E_TMP/resumed.png"
(($(check count "$E2E_TMP/resumed.png" 540 320 200 70 white) < 50)) || fail "still \"Paused\" after P"
pass "level: P pauses (the picture stands, dimmed, \"Paused\", the music plays on: RMS $loud) and P resumes"

# Leaving the window pauses, and coming back does not resume: a key does.
keys keydown Right
xdotool windowfocus "$(($(xwininfo -root | awk '/Window id/ { print $4 }')))"
xdotool keyup Right
for _ in $(seq 50); do
    (($(grep -c "^test: paused" "$GAME_OUT") == 2)) && break
    sleep 0.1
done
(($(grep -c "^test: paused" "$GAME_OUT") == 2)) || fail "leaving the window did not pause"
focus
sleep 0.5
screenshot "$E2E_TMP/back1.png"
sleep "$(frames 60)"
screenshot "$E2E_TMP/back2.png"
[[ $(check difference "$E2E_TMP/back1.png" "$E2E_TMP/back2.png") == 0.00 ]] ||
    fail "the game went on when the window came back"
(($(grep -c "^test: resumed" "$GAME_OUT") == 1)) || fail "resumed without a key"
keys key x
expect_line "resumed"
(($(grep -c "^test: resumed" "$GAME_OUT") == 2)) || fail "a key did not resume"
sleep 0.5
screenshot "$E2E_TMP/after_focus.png"
[[ $(check difference "$E2E_TMP/after_focus.png" "$E2E_TMP/back2.png") != 0.00 ]] ||
    fail "the picture stands after the key"
# Right was let go while the window was away: the player stands (the ground,
# which scrolls under a running player, stays).
sleep 0.5
screenshot "$E2E_TMP/standing.png"
for shot in after_focus standing; do
    /usr/bin/convert "$E2E_TMP/$shot.png" -crop 1280x220+0+500 +repage "$E2E_TMP/$shot-ground.png"
done
ground=$(check difference "$E2E_TMP/after_focus-ground.png" "$E2E_TMP/standing-ground.png")
awk "BEGIN { exit !($ground < 1) }" || fail "the player ran on after the window came back ($ground)"
pass "level: leaving the window pauses, coming back waits, a key resumes, Right held before does not run on"

# Mute: the corner says so, and the stream plays silence while the
# sequencer keeps time.
keys key m
expect_line "Sound off"
# The line shows from the next frame on, for two seconds of frames.
for _ in $(seq 20); do
    screenshot "$E2E_TMP/muted.png"
    (($(check count "$E2E_TMP/muted.png" 12 12 200 48 white) > 100)) && break
    sleep 0.05
done
(($(check count "$E2E_TMP/muted.png" 12 12 200 48 white) > 100)) || fail "no corner line for M"
sleep 0.3
muteStart=$(wav_bytes)
sleep 1
muteEnd=$(wav_bytes)
keys key m
expect_line "Sound on"
((muteEnd > muteStart)) || fail "the stream stopped while muted"
loud=$(check loudness "$wav" "$muteStart" "$muteEnd")
[[ $loud == 0.00000 ]] || fail "sound while muted (RMS $loud)"
keys key n
expect_line "Music off"
keys key n
expect_line "Music on"
pass "level: M silences the stream and gives it back, N switches the music"

# Full screen and back: the window's size follows, the game goes on.
keys key F11
expect_line "full screen 1920x1080"
sleep 1
wait_for_window
window_geometry
[[ "$WIN_W"x"$WIN_H" == 1920x1080 ]] || fail "full screen window is ${WIN_W}x${WIN_H}"
keys key alt+Return
expect_line "window 1280x720"
sleep 1
wait_for_window
window_geometry
[[ "$WIN_W"x"$WIN_H" == 1280x720 ]] || fail "the window came back at ${WIN_W}x${WIN_H}"
screenshot "$E2E_TMP/back.png"
[[ $(check count "$E2E_TMP/back.png" 640 32 608 4 white) -gt 500 ]] || fail "no speed bar after full screen"
pass "level: F11 to full screen and Alt+Enter back"
playStart=$(wav_bytes)

# The route: right through the yard into the cleft, up the cleft with jump
# pressed in a quick rhythm and out onto the street, right along the street
# (jumping now and then), into the tower's doorway, then up the tower with
# jump pressed quickly. Every part ends against a wall, so timing jitter does
# not add up. A failed climb falls back down; the next attempt runs the same
# route from wherever the player landed (up to three).
rhythm() { # rhythm SECONDS INTERVAL: presses space about every INTERVAL seconds
    # The gaps vary by up to 40 % either way: a strict beat can lock into
    # step with the body's rise and fall in a shaft and never reach the exit.
    local chain
    read -r -a chain < <(awk -v total="$1" -v gap="$2" -v seed="$RANDOM" 'BEGIN {
        srand(seed)
        for (t = 0; t < total; t += g) { g = gap * (0.6 + 0.8 * rand()); printf "key space sleep %.3f ", g }
        printf "\n"
    }')
    keys "${chain[@]}"
}
# Watches for the red bar during an attempt (it also stays on screen through
# the warp after a win); keeps the shot with the most red, the one with the
# most red before any warp ring shows (the tower, just before the mark), and
# the first one with the warp's rings large around the centre.
watch_bar() {
    local best=0 bestClimb=0 count rings
    while [[ ! -e $E2E_TMP/stop-watch ]]; do
        screenshot "$E2E_TMP/bar.png" 2>/dev/null || break
        count=$(check count "$E2E_TMP/bar.png" 648 40 600 48 red)
        if ((count > best)); then
            best=$count
            cp "$E2E_TMP/bar.png" "$E2E_TMP/level.png"
            echo "$best" >"$E2E_TMP/bar.best"
        fi
        if ((count > 6000)) && [[ ! -e $E2E_TMP/warp.png ]]; then
            rings=$(check count "$E2E_TMP/bar.png" 240 120 800 480 warp)
            if ((rings < 20 && count > bestClimb)); then
                bestClimb=$count
                cp "$E2E_TMP/bar.png" "$E2E_TMP/tower.png"
            elif ((rings > 2000)); then
                cp "$E2E_TMP/bar.png" "$E2E_TMP/warp.png"
            fi
        fi
        sleep 0.05
    done
}
# note NAME: with E2E_KEEP set, a screenshot of where the player got to.
note() { [[ -z ${E2E_KEEP:-} ]] || screenshot "$E2E_TMP/route-$1.png"; }
# win_the_level: the route, up to three times; sets won and attempt.
win_the_level() {
    echo 0 >"$E2E_TMP/bar.best"
    won=0
    for attempt in 1 2 3; do
        rm -f "$E2E_TMP/stop-watch"
        watch_bar &
        watcher=$!
        keys keydown Right sleep "$(frames 150)" keyup Right
        note "$attempt-1-yard"
        keys keydown Right; rhythm "$(frames 450)" "$(frames 10)"; keys keyup Right
        note "$attempt-2-cleft"
        keys keydown Right sleep "$(frames 90)" keyup Right
        keys keydown Right; rhythm "$(frames 750)" "$(frames 75)"; keys keyup Right
        keys keydown Right sleep "$(frames 225)" keyup Right
        note "$attempt-3-street"
        playEnd=$(wav_bytes)
        rhythm "$(frames 630)" "$(frames 10)"
        touch "$E2E_TMP/stop-watch"
        wait "$watcher"
        sleep "$(frames 200)" # the warp, 201 frames; then the day sky of a win
        deadline=$(($(date +%s) + $(bound 60)))
        while :; do
            alive
            screenshot "$E2E_TMP/after.png"
            read -r r g b < <(check mean "$E2E_TMP/after.png" 0 0 1280 100)
            ((b > r + 30)) && break
            (($(date +%s) >= deadline)) && break
            sleep 0.2
        done
        if ((b > r + 30)); then won=1; break; fi
        echo "attempt $attempt did not reach the mark; again"
    done
}
win_the_level
((won)) || fail "the level was not won in three attempts"
[[ $(cat "$E2E_TMP/bar.best") -gt 2000 ]] || fail "the red speed bar never showed"
pass "level won (attempt $attempt); the red speed bar showed"

# --- The epilogue: both texts after some seconds, over the blue sky.
shot_until "$E2E_TMP/epilogue.png" "$(bound 300)" 300 190 800 90 red || true
sleep 0.3
screenshot "$E2E_TMP/epilogue.png"
read -r r g b < <(check mean "$E2E_TMP/epilogue.png" 0 0 1280 100)
((b > r + 30)) || fail "epilogue sky is not blue ($r $g $b)"
[[ $(check count "$E2E_TMP/epilogue.png" 300 190 800 90 red) -gt 300 ]] ||
    fail "no red \"TO BE CONTINUED\""
[[ $(check count "$E2E_TMP/epilogue.png" 20 390 1200 90 black) -gt 300 ]] ||
    fail "no black \"No! it's not far enough back...\""
pass "epilogue: both closing texts"

# The run's time: the game's line, the file of the best, and the two lines
# below the closing texts.
runLine=$(grep -o 'test: run [0-9]* frames, best [0-9]* frames, new best' "$GAME_OUT") ||
    fail "no new best run told: $(grep 'test: run' "$GAME_OUT")"
runFrames=$(awk '{ print $3 }' <<<"$runLine")
((runFrames > 100 && runFrames < 20000)) || fail "run of $runFrames frames"
[[ $(cat "$HOME/.local/share/zarnovel/best-time") == "$runFrames" ]] || fail "best-time file"
(($(check count "$E2E_TMP/epilogue.png" 20 480 600 110 black) > 300)) || fail "no run's time on the epilogue"
pass "run's time: $runFrames frames ($(awk -v f="$runFrames" 'BEGIN { printf "%.3f", f * 0.015 }') s), a new best, kept in the file"

# The run's time is the wall clock's: the steps from the play's first to the
# win, 15 ms each, agree within 2 % with the time between the game's lines
# for them as they came out, less the time it stood paused.
clock=$(/usr/bin/python3 "$E2E_DIR/run_clock.py" "$GAME_STAMPS" 2>&1) || fail "$clock"
read -r steps wall paused <<<"$clock"
((steps == runFrames)) || fail "won in $steps steps, but the run's time is $runFrames"
run=$(awk -v n="$steps" 'BEGIN { printf "%.3f", (n - 1) * 0.015 }')
awk -v r="$run" -v w="$wall" 'BEGIN { exit !(r >= 0.98 * w && r <= 1.02 * w) }' ||
    fail "the run's time, $run s, is not the wall clock's $wall s (less $paused s paused) within 2 %"
pass "run's time $run s against $wall s of the wall clock (less $paused s paused)"

if [[ -n ${ZARNOVEL_SAVE_SHOTS:-} ]]; then
    cp "$E2E_TMP/title.png" "$E2E_TMP/epilogue.png" "$ZARNOVEL_SAVE_SHOTS/"
    cp "$E2E_TMP/level_start.png" "$ZARNOVEL_SAVE_SHOTS/yard.png"
    for shot in tower warp; do
        [[ -e $E2E_TMP/$shot.png ]] && cp "$E2E_TMP/$shot.png" "$ZARNOVEL_SAVE_SHOTS/"
    done
fi

[[ -s $wav ]] || fail "no sound was captured"
loud=$(check loudness "$wav" "$playStart" "$playEnd")
awk "BEGIN { exit !($loud > 0.005) }" || fail "music during play is silent (RMS $loud)"
pass "music during play (RMS $loud)"

press_key Escape
wait_for_exit 2
expect_status 0
pass "Escape ends the game with status 0"

# --- The run kept as a replay: last-run and best-run (it is the first run,
# so a new best). "--verify" of each gives the time the epilogue showed, and
# "--replay" of the last plays it to an epilogue whose time line is the live
# one's, pixel for pixel.
runTime=$(awk -v n="$runFrames" 'BEGIN { ms = n * 15; printf "%d:%02d.%03d", ms / 60000, int(ms / 1000) % 60, ms % 1000 }')
for kept in last-run best-run; do
    out=$("$GAME" --verify "$HOME/.local/share/zarnovel/$kept.replay" 2>&1) ||
        fail "--verify $kept.replay: $out"
    [[ $out == "won in $runFrames steps ($runTime)" ]] ||
        fail "--verify $kept.replay said \"$out\", the epilogue Time $runTime"
done
pass "last-run.replay and best-run.replay kept; --verify of each: won in $runFrames steps ($runTime)"
start_game -win -w 1280 -h 720 -ns --replay "$HOME/.local/share/zarnovel/last-run.replay"
wait_for_window
deadline=$(($(date +%s) + 60 + 2 * runFrames * 15 / 1000))
until grep -q '^test: replay ' "$GAME_OUT"; do
    alive
    (($(date +%s) < deadline)) || fail "the replay reached no epilogue"
    sleep 0.2
done
grep -qx "test: replay $runFrames steps, $runTime, reaches the warp" "$GAME_OUT" ||
    fail "the replay's epilogue told $(grep '^test: replay' "$GAME_OUT")"
# The time line shows with the first closing text, 181 steps in: until its
# black letters come, above the stones.
sleep 0.3
screenshot "$E2E_TMP/replay-epilogue.png"
before=$(check count "$E2E_TMP/replay-epilogue.png" 20 390 1000 80 black)
deadline=$(($(date +%s) + 30))
until (($(check count "$E2E_TMP/replay-epilogue.png" 20 390 1000 80 black) > before + 300)); do
    alive
    (($(date +%s) < deadline)) || fail "no epilogue texts after the replay"
    sleep 0.2
    screenshot "$E2E_TMP/replay-epilogue.png"
done
# The time line's black letters, one picture against the other. The scene
# behind is drawn between steps, so a few edge pixels of the stones may
# differ; another time would differ by a digit's hundreds. On a loaded
# machine a capture can catch a moment that differs more (a cloud passing,
# a frame late): the same time shows again within seconds, another never.
timeLine() {
    /usr/bin/python3 - "$E2E_TMP/epilogue.png" "$E2E_TMP/replay-epilogue.png" <<'PY'
import sys
import numpy as np
from PIL import Image
black = [(np.asarray(Image.open(p).convert("RGB"))[478:530, 20:580].astype(int) < 30).all(axis=2)
         for p in sys.argv[1:3]]
print(int(black[0].sum()), int(black[1].sum()), int((black[0] != black[1]).sum()))
PY
}
deadline=$(($(date +%s) + 15))
for ((tries = 1; ; ++tries)); do
    sleep 0.3
    screenshot "$E2E_TMP/replay-epilogue.png"
    read -r letters replayLetters differ <<<"$(timeLine)"
    ((letters > 300 && differ < 80)) && break
    alive
    (($(date +%s) < deadline)) ||
        fail "the replay's epilogue shows another time ($differ of $letters dark pixels differ; the replay's line has $replayLetters; $tries captures)"
done
[[ -n ${ZARNOVEL_SAVE_SHOTS:-} ]] && cp "$E2E_TMP/replay-epilogue.png" "$ZARNOVEL_SAVE_SHOTS/"
((tries == 1)) || echo "note: the replay's time line matched at capture $tries"
press_key Escape
wait_for_exit 5
expect_status 0
pass "--replay last-run.replay: the epilogue shows Time $runTime as the live one did ($differ of $letters pixels apart)"
# --- Once more, with a data folder the game cannot write to, which holds a
# slower best: the run is not called a new best, the line under its time
# says so, and the old best stays. Root writes anywhere, so as root the game
# runs as nobody.
readOnly=$E2E_TMP/read-only
mkdir -p "$readOnly/home" "$readOnly/data/zarnovel"
echo 999999 >"$readOnly/data/zarnovel/best-time"
chmod 555 "$readOnly/data/zarnovel"
chmod 777 "$readOnly/home"
chmod 711 "$E2E_TMP" "$readOnly"
asPlayer=()
((EUID != 0)) || asPlayer=(setpriv --reuid=65534 --regid=65534 --clear-groups)
cp "$E2E_TMP/epilogue.png" "$E2E_TMP/epilogue-saved.png"
"${asPlayer[@]}" env HOME="$readOnly/home" XDG_DATA_HOME="$readOnly/data" "$GAME" -win -w 1280 -h 720 -ns \
    >"$GAME_OUT" 2>&1 &
GAME_PID=$!
E2E_PIDS+=("$GAME_PID")
wait_for_window
shot_until "$E2E_TMP/title1.png" 60 100 390 1100 90 yellow || fail "no story line in the second game"
through_the_story
keys key space
shot_until "$E2E_TMP/level_start.png" "$(bound 300)" 640 32 608 4 white || fail "no speed bar frame"
sleep 0.5
win_the_level
((won)) || fail "the level was not won in three attempts, the second time"
shot_until "$E2E_TMP/epilogue.png" "$(bound 300)" 300 190 800 90 red || true
sleep 0.3
screenshot "$E2E_TMP/epilogue.png"
runLine=$(grep -o 'test: run [0-9]* frames, best [0-9]* frames, new best.*' "$GAME_OUT") ||
    fail "no run told: $(grep 'test: run' "$GAME_OUT")"
[[ $runLine == *", new best, not saved" ]] || fail "the run unsaved was told as \"$runLine\""
grep -q "^Could not write $readOnly/data/zarnovel/best-time" "$GAME_OUT" || fail "no line on the failed write"
[[ $(cat "$readOnly/data/zarnovel/best-time") == 999999 ]] || fail "the old best changed"
# The line under the time, right of where "New best!" ends (and below the
# ground's black edge): empty in the first game's epilogue, "Best time not
# saved" runs on through it.
saved=$(check count "$E2E_TMP/epilogue-saved.png" 250 550 300 45 black)
unsaved=$(check count "$E2E_TMP/epilogue.png" 250 550 300 45 black)
((saved < 50 && unsaved > 300)) ||
    fail "the line under the time: $saved black pixels right of \"New best!\", $unsaved for the run not saved"
pass "a read-only data folder: \"Best time not saved\" under the time, the old best kept"
press_key Escape
wait_for_exit 2
expect_status 0
