#!/usr/bin/env bash
# The game keeps its own pace on every machine and display: one step every
# 15 ms of wall time. The title pages turn by themselves every 120 steps, so
# from the first story line to the last page is 480 steps, 7.2 s; a watch on
# the window's pixels (tests/support/PageTimer.cpp) times that in each of the
# conditions below, one game each, and the speed (7.2 s over the time
# measured) must be within 3 % of 1.0 in every one. Displays and a slow
# graphics card come from a preload over the window layer's buffer swap
# (tests/support/SwapPacer.cpp), which also logs every swap, for the frames
# drawn a second. On the fast machine, where nothing holds the swaps, the
# game must draw at most 1.05 frames a step (its own count, the test line
# "drew F frames in S steps" at the end, and the swaps between the pages).
# Prints one table of the figures. SPEED_ROW=text runs only the rows whose
# name holds the text.
source "$(dirname "$0")/lib.sh"
pacer=${ZARNOVEL_SWAP_PACER_LIBRARY:-$(dirname "$GAME")/tests/libzarnovel_swap_pacer.so}
timer=${ZARNOVEL_PAGE_TIMER:-$(dirname "$GAME")/tests/page_timer}
[[ -e $pacer ]] || fail "no swap pacer library at $pacer"
[[ -x $timer ]] || fail "no page timer at $timer"
compat=/usr/lib/x86_64-linux-gnu/sdl12-compat
turns() { /usr/bin/python3 "$E2E_DIR/page_turns.py" "$@"; }

# Two processors of those this script may use for the two-core machine (the
# game and the X server), the others for the watch, so that it takes nothing
# from them where there are more.
read -r allCpus twoCpus otherCpus < <(/usr/bin/python3 -c '
import os
cpus = sorted(os.sched_getaffinity(0))
two, other = cpus[-2:], cpus[:-2] or cpus
print(*(",".join(map(str, s)) for s in (cpus, two, other)))')

start_xvfb 1920x1080x24
export ZARNOVEL_TEST_LINES=1

# The conditions: name | ZARNOVEL_SWAP | window layer | processors | options.
rows=(
    "fast machine, 1280x720 window||classic|all|-win -w 1280 -h 720"
    "display holding swaps to 60 Hz|vsync:60|classic|all|-win -w 1280 -h 720"
    "display holding swaps to 144 Hz|vsync:144|classic|all|-win -w 1280 -h 720"
    "swap 25 ms longer (slow GPU)|slow:25|classic|all|-win -w 1280 -h 720"
    "two cores, 1920x1080 full screen||classic|two|"
    "60 Hz display, sdl12-compat layer|vsync:60|compat|all|-win -w 1280 -h 720"
)

failures=()
table=()
# measure ROW: one game in that condition; adds its line to the table and
# what failed to the failures.
measure() {
    local name swap layer cpus options
    IFS='|' read -r name swap layer cpus options <<<"$1"
    local pages="$E2E_TMP/pages" swaps="$E2E_TMP/swaps" deadline figures speed rate perStep
    rm -f "$pages" "$swaps"
    : >"$swaps"
    make_home
    local watchCpus=$allCpus gameCpus=$allCpus
    if [[ $cpus == two ]]; then
        gameCpus=$twoCpus watchCpus=$otherCpus
        taskset -a -c -p "$twoCpus" "$XVFB_PID" >/dev/null
    fi
    taskset -c "$watchCpus" "$timer" --every 4 --rows 8 >"$pages" &
    local watch=$!
    E2E_PIDS+=("$watch")
    local -a environment=(LD_PRELOAD="$pacer" ZARNOVEL_SWAP="$swap" ZARNOVEL_SWAP_LOG="$swaps")
    [[ $layer == compat ]] && environment+=(LD_LIBRARY_PATH="$compat" SDL12COMPAT_OPENGL_SCALING=0)
    # shellcheck disable=SC2086 # the options are words
    env "${environment[@]}" taskset -c "$gameCpus" "$GAME" $options -ns >"$GAME_OUT" 2>&1 &
    GAME_PID=$!
    E2E_PIDS+=("$GAME_PID")

    # The last page stays: once it has stayed longer than a page, the watch
    # and the game can end.
    deadline=$(($(date +%s) + 90))
    until turns settled "$pages"; do
        kill -0 "$GAME_PID" 2>/dev/null || fail "$name: the game ended by itself"
        kill -0 "$watch" 2>/dev/null || fail "$name: the page timer ended: $(cat "$pages")"
        (($(date +%s) < deadline)) || fail "$name: the title pages did not settle: $(cat "$pages")"
        sleep 0.2
    done
    kill "$watch"
    wait "$watch" 2>/dev/null || true
    press_key Escape
    wait_for_exit 10
    expect_status 0
    [[ $cpus == two ]] && taskset -a -c -p "$allCpus" "$XVFB_PID" >/dev/null

    figures=$(turns figures "$pages" "$swaps" 2>&1) || fail "$name: $figures"
    read -r speed rate perStep <<<"$figures"
    local drew frames steps gamePerStep=-
    drew=$(grep -o 'test: drew [0-9]* frames in [0-9]* steps' "$GAME_OUT" || true)
    if [[ -n $drew ]]; then
        read -r frames steps < <(awk '{ print $3, $6 }' <<<"$drew")
        gamePerStep=$(awk -v f="$frames" -v s="$steps" 'BEGIN { printf "%.3f", s ? f / s : 99 }')
    fi
    table+=("$(printf '%-36s %6s %9s %10s %11s' "$name" "$speed" "$rate" "$perStep" "$gamePerStep")")

    awk -v s="$speed" 'BEGIN { exit !(s >= 0.97 && s <= 1.03) }' ||
        failures+=("$name: speed $speed, not within 3 % of 1.0")
    # The stand-ins must have held the swaps, or the row measured nothing new.
    [[ -s $swaps ]] || fail "$name: the swap pacer logged no swap (is $pacer preloaded?)"
    local most=
    case $swap in
    vsync:*) most=${swap#vsync:} ;;
    slow:*) most=$((1000 / ${swap#slow:})) ;;
    esac
    if [[ -n $most ]]; then
        awk -v r="$rate" -v m="$most" 'BEGIN { exit !(r <= m * 1.01) }' ||
            fail "$name: $rate frames a second, more than the $most the swap pacer allows"
    fi
    if [[ $name == fast* ]]; then
        awk -v p="$perStep" 'BEGIN { exit !(p <= 1.05) }' ||
            failures+=("$name: $perStep frames drawn a step between the pages, more than 1.05")
        if [[ -z $drew ]]; then
            failures+=("$name: the game did not tell \"drew F frames in S steps\"")
        else
            awk -v p="$gamePerStep" 'BEGIN { exit !(p <= 1.05) }' ||
                failures+=("$name: the game drew $frames frames in $steps steps, more than 1.05 a step")
        fi
    fi
}

for row in "${rows[@]}"; do
    [[ ${row%%|*} == *"${SPEED_ROW:-}"* ]] || continue
    measure "$row"
done

printf '%-36s %6s %9s %10s %11s\n' condition speed frames/s "swaps/step" "drawn/step"
printf '%s\n' "${table[@]}"
echo "(speed: 7.2 s over the time from the first story line to the last page;" \
    "frames/s and swaps/step between them; drawn/step: the game's own count of the whole run)"
((${#failures[@]} == 0)) || {
    printf 'FAIL: %s\n' "${failures[@]}" >&2
    exit 1
}
pass "one step every 15 ms in every condition; at most 1.05 frames a step on the fast machine"
