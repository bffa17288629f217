#!/usr/bin/env bash
# The ghost through the real binary, with real key presses: a best run in the
# data folder (the recorded slow win, which walks a few cells right and
# stands there a while) races the player, who stands at the start. Paused, the
# picture shows it there, faint; G hides it, and only it, and shows it again,
# all without ending the pause.
source "$(dirname "$0")/lib.sh"
check() { /usr/bin/python3 "$E2E_DIR/game_check.py" "$@"; }
start_xvfb 1280x720x24
make_home
data=$HOME/.local/share/zarnovel
mkdir -p "$data"
cp "$E2E_DIR/../replays/slow.replay" "$data/best-run.replay"
awk '$1 == "steps" { print $2; exit }' "$data/best-run.replay" >"$data/best-time"
export ZARNOVEL_TEST_LINES=1

start_game -win -w 1280 -h 720 -ns
wait_for_window
# Through the story pages; the slow run stands from its 60th step to its
# 350th (0.9 to 5.2 s in): pause in that time.
for _ in $(seq 60); do
    grep -q '^test: play starts' "$GAME_OUT" && break
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended by itself"
    press_key space
    sleep 0.3
done
expect_line "play starts"
sleep 1.5
keys key p
expect_line "paused"
sleep 0.3
screenshot "$E2E_TMP/shown.png"
keys key g
expect_line "ghost hidden"
sleep 0.3
screenshot "$E2E_TMP/hidden.png"
keys key g
expect_line "ghost shown"
sleep 0.3
screenshot "$E2E_TMP/again.png"
(($(grep -c '^test: resumed' "$GAME_OUT") == 0)) || fail "G ended the pause"
grep -q '^No ghost' "$GAME_OUT" && fail "$(grep '^No ghost' "$GAME_OUT")"

[[ $(check difference "$E2E_TMP/shown.png" "$E2E_TMP/again.png") == 0.00 ]] ||
    fail "the ghost shown again is not the picture it was"
# Where the two pictures part: one cell's box right of the player, who
# stands at (608, 480).
read -r count left top right bottom < <(/usr/bin/python3 - "$E2E_TMP/shown.png" "$E2E_TMP/hidden.png" <<'PY'
import sys
import numpy as np
from PIL import Image
a, b = (np.asarray(Image.open(p).convert("RGB")).astype(int) for p in sys.argv[1:3])
differs = np.abs(a - b).max(axis=2) > 0
ys, xs = np.nonzero(differs)
if len(xs) == 0:
    print(0, 0, 0, 0, 0)
else:
    # Shown, the ghost darkens the world behind it; it never lightens it.
    lighter = int((a.sum(axis=2) > b.sum(axis=2))[differs].sum())
    print(len(xs) if lighter == 0 else -lighter, xs.min(), ys.min(), xs.max(), ys.max())
PY
)
((count > 200)) || fail "G hid no ghost ($count pixels changed)"
((right - left < 64 && bottom - top < 64)) ||
    fail "G changed more than a cell's box: ($left, $top) to ($right, $bottom)"
((left >= 672)) || fail "the ghost is not right of the player: ($left, $top)"
pass "paused: G hides the ghost, $count pixels in ($left, $top) to ($right, $bottom), and shows it again"

keys key p
expect_line "resumed"
press_key Escape
wait_for_exit 5
expect_status 0
pass "Escape ends the game with status 0"
