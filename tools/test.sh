#!/usr/bin/env bash
# Installs what is missing, checks the formatting and that the generators in
# tools/ still make the committed files, builds everything with warnings as
# errors and runs every test: the normal build (unit, system and end-to-end
# tests under a private Xvfb), the unit tests under AddressSanitizer +
# UndefinedBehaviorSanitizer, the threaded tests (label "threads") under
# ThreadSanitizer, and the audio unit tests built for 64-bit ARM under qemu.
# Exits non-zero when anything fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=$(nproc)

bash tools/setup.sh --tests

status=0
echo "== Format"
bash tools/check_format.sh || status=1
echo "== Commit subjects"
bash tools/check_commit_subjects.sh || status=1
echo "== Generated files"
/usr/bin/python3 tools/check_assets.py || status=1

# Warnings are errors here, so none creep in.
bash tools/build.sh build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZARNOVEL_WERROR=ON
bash tools/build.sh build/asan -DCMAKE_BUILD_TYPE=Debug -DZARNOVEL_BENCH=OFF -DZARNOVEL_SANITIZE=address,undefined -DZARNOVEL_WERROR=ON
bash tools/build.sh build/tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZARNOVEL_BENCH=OFF -DZARNOVEL_SANITIZE=thread -DZARNOVEL_WERROR=ON

# A private X server for the tests that need a display.
source tools/xvfb.sh
xvfbLog=$(mktemp)
trap 'kill ${XVFB_PID:-} 2>/dev/null || true; rm -f "$xvfbLog"' EXIT
xvfb_start 1920x1080x24 "$xvfbLog" || { echo "Xvfb did not start:"; cat "$xvfbLog"; exit 1; }
echo "Test display: $DISPLAY"

echo "== Normal build: every test"
ctest --test-dir build/test --output-on-failure -j "$jobs" || status=1

echo "== AddressSanitizer + UndefinedBehaviorSanitizer: unit tests"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
LSAN_OPTIONS=suppressions=$root/tests/lsan.supp \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build/asan --output-on-failure -j "$jobs" -L unit || status=1

echo "== ThreadSanitizer: threaded tests"
# ThreadSanitizer cannot map its shadow memory under this kernel's address
# randomisation; run without it where the container allows that.
noRandomisation=()
if setarch "$(uname -m)" -R true 2>/dev/null; then
  noRandomisation=(setarch "$(uname -m)" -R)
fi
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
  "${noRandomisation[@]}" ctest --test-dir build/tsan --output-on-failure -j "$jobs" -L threads || status=1

echo "== aarch64 under qemu: audio unit tests"
if command -v aarch64-linux-gnu-g++ >/dev/null && command -v qemu-aarch64-static >/dev/null; then
  bash tools/cross_test_aarch64.sh build/aarch64 || status=1
else
  echo "skipped: no aarch64 compiler and qemu here (tools/setup.sh --tests installs them on x86-64)"
fi

if [[ $status -ne 0 ]]; then
  echo "SOME TESTS FAILED"
else
  echo "ALL TESTS PASSED"
fi
exit $status
