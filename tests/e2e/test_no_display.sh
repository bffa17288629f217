#!/usr/bin/env bash
# Without a display the game says why at once and exits with status 0, with
# no terminal escape codes from a text-mode video driver.
source "$(dirname "$0")/lib.sh"
make_home
unset DISPLAY SDL_VIDEODRIVER

check() { # name, then the game's arguments
    local name=$1 status=0
    shift
    timeout 20 "$GAME" "$@" >"$E2E_TMP/out" 2>&1 || status=$?
    [[ $status -eq 0 ]] || { cat "$E2E_TMP/out" >&2; fail "$name: exit status $status"; }
    grep -q $'\e' "$E2E_TMP/out" && fail "$name: escape codes in the output"
    head -c 26 "$E2E_TMP/out" >"$E2E_TMP/start"
    [[ $(cat "$E2E_TMP/start") == "Could not initialise SDL: " ]] ||
        { cat "$E2E_TMP/out" >&2; fail "$name: output does not start with the SDL message"; }
    [[ $(wc -l <"$E2E_TMP/out") -eq 1 ]] || { cat "$E2E_TMP/out" >&2; fail "$name: more than one line"; }
    pass "$name"
}

# The first start also creates the settings, before the window layer fails.
status=0
timeout 20 "$GAME" >"$E2E_TMP/first" 2>&1 || status=$?
[[ $status -eq 0 ]] || fail "first start: exit status $status"
[[ $(head -n1 "$E2E_TMP/first") == "Created $HOME/.config/Vantorel path." ]] || fail "first line"
[[ $(sed -n 2p "$E2E_TMP/first") == "Could not initialise SDL: "* ]] || fail "second line"
pass "first start without display"

check "no arguments"
check "windowed" -win -w 800 -h 600 -ns
# The window layer starts before the options are read, so even --help reports it.
check "help" --help
