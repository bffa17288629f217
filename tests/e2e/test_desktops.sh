#!/usr/bin/env bash
# The game at home on real desktops: under openbox, xfwm4 (compositing),
# mutter and kwin, each on a private X server, and in Weston (nested in one)
# through XWayland, on both window layers. Each row (desktop_row.sh): the
# window maps at its size with the story page and a frame drawn as the
# manager draws it; ten round trips through full screen leave it where it
# was; losing the focus pauses and a key resumes; the close button ends the
# game with status 0 within 2 s; Alt+Enter from a full-screen start gives a
# window that fits inside the screen with its frame; under Weston the
# composited screen is the window's own picture, in a window and in full
# screen. On the compatibility layer under Weston, asking for the Wayland
# driver still gives a game that draws, on X11, with one line saying why.
# The rows run side by side, each on its own servers; DESKTOP_ROW=text runs
# the rows whose name holds the text, DESKTOP_JOBS how many at once.
source "$(dirname "$0")/lib.sh"
compat=/usr/lib/x86_64-linux-gnu/sdl12-compat
[[ -e $compat/libSDL-1.2.so.0 ]] || fail "libsdl1.2-compat is not installed ($compat)"
for tool in openbox xfwm4 mutter kwin_x11 weston Xwayland weston-screenshooter wmctrl; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (tools/setup.sh --tests)"
done

rows=()
for manager in openbox xfwm4 mutter kwin weston; do
    for layer in classic compat; do
        [[ "$manager $layer" == *"${DESKTOP_ROW:-}"* ]] && rows+=("$manager $layer")
    done
done
((${#rows[@]} > 0)) || fail "no row matches \"$DESKTOP_ROW\""
jobs_at_once=${DESKTOP_JOBS:-5}

pids=()
for row in "${rows[@]}"; do
    while (($(jobs -rp | wc -l) >= jobs_at_once)); do sleep 0.2; done
    # shellcheck disable=SC2086
    bash "$E2E_DIR/desktop_row.sh" "$GAME" $row >"$E2E_TMP/${row/ /-}.log" 2>&1 &
    pids+=("$!")
done
failed=0
for index in "${!rows[@]}"; do
    row=${rows[$index]}
    if wait "${pids[$index]}"; then
        cat "$E2E_TMP/${row/ /-}.log"
    else
        failed=$((failed + 1))
        echo "--- $row:"
        cat "$E2E_TMP/${row/ /-}.log"
    fi
done
((failed == 0)) || fail "$failed of ${#rows[@]} desktops failed"
pass "all ${#rows[@]} desktops"
