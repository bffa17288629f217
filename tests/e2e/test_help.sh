#!/usr/bin/env bash
# "--help" prints the help text byte for byte, exits 0, and (since the
# settings come first) has created the settings folder and file.
source "$(dirname "$0")/lib.sh"
start_xvfb 1600x900x24
make_home

status=0
"$GAME" --help >"$E2E_TMP/first.out" 2>&1 || status=$?
[[ $status -eq 0 ]] || fail "exit status $status"
{ printf 'Created %s path.\n' "$HOME/.config/Vantorel"; cat "$E2E_DIR/help.txt"; } >"$E2E_TMP/expected"
cmp "$E2E_TMP/first.out" "$E2E_TMP/expected" || {
    diff <(cat -A "$E2E_TMP/expected") <(cat -A "$E2E_TMP/first.out") >&2
    fail "first --help output differs"
}
pass "help text with the folder message"

printf 'w 1600\r\nh 900\r\na 0\r\nf 1\r\nns 0\r\nnm 0\r\naa ALSA\r\n' >"$E2E_TMP/settings"
cmp "$HOME/.config/Vantorel/Vantorel.conf" "$E2E_TMP/settings" || fail "settings file differs"
[[ $(stat -c %a "$HOME/.config/Vantorel") == 700 ]] || fail "settings folder is not private"
pass "default settings file"

# Once the folder exists, nothing but the help; options around it are ignored.
"$GAME" -w 800 --help -ns >"$E2E_TMP/second.out" 2>&1 || fail "second run failed"
cmp "$E2E_TMP/second.out" "$E2E_DIR/help.txt" || fail "second --help output differs"
pass "help text alone"
