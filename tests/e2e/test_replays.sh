#!/usr/bin/env bash
# The wins recorded from the real game (tests/replays/), each checked two ways
# through the real binary: "--verify", with no display at all, tells "won in
# N steps (m:ss.mmm)" with the N of the replay's header; and "--replay" plays
# it in a window to the epilogue, which tells and shows the same time (the
# replays play side by side, each in an X server of its own). Then what
# "--verify" says of files that are no replay of this level, each with its
# exit status, without waiting on any of them.
source "$(dirname "$0")/lib.sh"
REPLAYS=$(cd "$E2E_DIR/../replays" && pwd)
make_home
check() { /usr/bin/python3 "$E2E_DIR/game_check.py" "$@"; }
# time_of STEPS: the run's time as the game shows it.
time_of() { awk -v n="$1" 'BEGIN { ms = n * 15; printf "%d:%02d.%03d", ms / 60000, int(ms / 1000) % 60, ms % 1000 }'; }
header_steps() { awk '$1 == "steps" { print $2; exit }' "$1"; }

# --- --verify: the header's step count, with no display.
names=()
for file in "$REPLAYS"/*.replay; do
    name=$(basename "$file" .replay)
    names+=("$name")
    steps=$(header_steps "$file")
    status=0
    started=$(date +%s%N)
    out=$(env -u DISPLAY timeout 20 "$GAME" --verify "$file" 2>&1) || status=$?
    took=$((($(date +%s%N) - started) / 1000000))
    [[ $status -eq 0 ]] || fail "$name: --verify ended with status $status: $out"
    [[ $out == "won in $steps steps ($(time_of "$steps"))" ]] ||
        fail "$name: --verify said \"$out\", its header $steps steps"
    pass "$name.replay: --verify: $out ($took ms)"
done
((${#names[@]} >= 6)) || fail "only ${#names[@]} recorded wins"

# --- --replay: each in a window to the epilogue.
# play_replay NAME: in a server of its own, the game small and silent; the
# outcome in $E2E_TMP/NAME.result.
play_replay() {
    local name=$1 file=$REPLAYS/$1.replay XVFB_PID= steps before after deadline
    GAME_OUT=$E2E_TMP/$name.out
    trap 'kill ${GAME_PID:-} ${XVFB_PID:-} 2>/dev/null || true' EXIT
    fail() { echo "FAIL: $name: $*" >"$E2E_TMP/$name.result"; cp "$E2E_TMP/$name"-*.png /tmp/rp/ 2>/dev/null; exit 1; }
    xvfb_start 640x360x24 "$E2E_TMP/$name.xvfb.log" || fail "Xvfb did not start"
    steps=$(header_steps "$file")
    ZARNOVEL_TEST_LINES=1 "$GAME" -win -w 640 -h 360 -ns --replay "$file" >"$GAME_OUT" 2>&1 &
    GAME_PID=$!
    wait_for_window
    # "Replay" in light letters on a dark box in the bottom-left corner while it
    # plays (the sky there is nearly white).
    deadline=$(($(date +%s) + 30))
    local r g b
    while :; do
        screenshot "$E2E_TMP/$name-play.png"
        read -r r g b < <(check mean "$E2E_TMP/$name-play.png" 6 330 66 24)
        (($(check count "$E2E_TMP/$name-play.png" 8 332 62 20 bright) > 20 && r + g + b < 450)) && break
        (($(date +%s) < deadline)) || fail "no \"Replay\" in the corner"
        sleep 0.2
    done
    # Real time: the replay's own length, and as long again for a loaded
    # machine, which runs the same steps later.
    deadline=$(($(date +%s) + 30 + 2 * steps * 15 / 1000))
    until grep -q '^test: replay ' "$GAME_OUT"; do
        kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended: $(cat "$GAME_OUT")"
        (($(date +%s) < deadline)) || fail "no epilogue in time: $(tail -n 3 "$GAME_OUT")"
        sleep 0.2
    done
    grep -qx "test: won in $steps steps" "$GAME_OUT" || fail "not won in $steps steps: $(cat "$GAME_OUT")"
    grep -qx "test: replay $steps steps, $(time_of "$steps"), reaches the warp" "$GAME_OUT" ||
        fail "the epilogue told $(grep '^test: replay' "$GAME_OUT")"
    # The time line appears with the first closing text, 181 steps in.
    sleep 0.3
    screenshot "$E2E_TMP/$name-before.png"
    before=$(check count "$E2E_TMP/$name-before.png" 10 238 200 30 black)
    deadline=$(($(date +%s) + 30))
    while :; do
        screenshot "$E2E_TMP/$name-epilogue.png"
        after=$(check count "$E2E_TMP/$name-epilogue.png" 10 238 200 30 black)
        ((after > before + 60)) && break
        (($(date +%s) < deadline)) || fail "no time on the epilogue ($before, then $after dark pixels)"
        sleep 0.2
    done
    press_key Escape
    wait_for_exit 10
    [[ $GAME_STATUS -eq 0 ]] || fail "exit status $GAME_STATUS"
    echo "ok: $name.replay: --replay (\"Replay\" in the corner) reaches the warp in $steps steps, the epilogue shows $(time_of "$steps")" >"$E2E_TMP/$name.result"
}
players=()
for name in "${names[@]}"; do
    (play_replay "$name") &
    players+=("$!")
done
for pid in "${players[@]}"; do wait "$pid" || true; done
for name in "${names[@]}"; do
    [[ -s $E2E_TMP/$name.result ]] || fail "$name: --replay told nothing"
    cat "$E2E_TMP/$name.result"
    [[ $(cat "$E2E_TMP/$name.result") == ok:* ]] || {
        cat "$E2E_TMP/$name.out" >&2
        exit 1
    }
done
[[ -e $HOME/.local/share/zarnovel ]] && fail "a replay kept a run: $(ls "$HOME/.local/share/zarnovel")"
pass "no replay kept a run or a best time"

# --- --verify of files that are no replay of this level.
good=$REPLAYS/${names[0]}.replay
sed '6,$ s/^\([0-9]*\) R$/\1 R X/' "$good" >"$E2E_TMP/damaged.replay"
line=$(grep -n ' R X$' "$E2E_TMP/damaged.replay" | head -n1 | cut -d: -f1)
sed 's/^level .*/level 0123456789abcdef/' "$good" >"$E2E_TMP/other-level.replay"
sed 's/^zarnovel-replay 1$/zarnovel-replay 2/' "$good" >"$E2E_TMP/format-2.replay"
printf 'zarnovel-replay 1\ngame 1.0.0\n%s\nstep-ms 15\nsteps 300\n300 L\n' \
    "$(grep '^level ' "$good")" >"$E2E_TMP/never.replay"
mkfifo "$E2E_TMP/fifo.replay"
truncate -s 4G "$E2E_TMP/huge.replay"
levelHash=$(grep '^level ' "$good" | cut -d' ' -f2)
ROWS="
damaged.replay|2|line $line: not a count of steps and actions (as \"37 R J\")
other-level.replay|2|recorded on another level (map 0123456789abcdef, this game's is $levelHash)
format-2.replay|2|replay format 2; this game reads format 1
never.replay|1|the run does not reach the warp in its 300 steps
fifo.replay|2|not read: it is a FIFO, not a regular file
huge.replay|2|not read: it is larger than 1048576 bytes
missing.replay|2|not read: No such file or directory"
while IFS='|' read -r file expectedStatus expected; do
    [[ -z $file ]] && continue
    status=0
    out=$(env -u DISPLAY timeout 10 "$GAME" --verify "$E2E_TMP/$file" 2>&1) || status=$?
    [[ $status -eq $expectedStatus ]] || fail "$file: exit status $status, expected $expectedStatus ($out)"
    [[ $out == "$E2E_TMP/$file: $expected" ]] || fail "$file: --verify said \"$out\""
    pass "$file: status $status, \"${out#"$E2E_TMP/"}\""
done <<<"$ROWS"
