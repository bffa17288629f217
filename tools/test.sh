#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the normal
# build (unit, system and end-to-end tests under a private Xvfb), the unit
# tests under AddressSanitizer + UndefinedBehaviorSanitizer, and the threaded
# tests under ThreadSanitizer. Exits non-zero when anything fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=$(nproc)

bash tools/setup.sh --tests

bash tools/build.sh build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo
bash tools/build.sh build/asan -DCMAKE_BUILD_TYPE=Debug -DZARNOVEL_BENCH=OFF -DZARNOVEL_SANITIZE=address,undefined
bash tools/build.sh build/tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZARNOVEL_BENCH=OFF -DZARNOVEL_SANITIZE=thread

# A private X server for the tests that need a display.
displayFile=$(mktemp)
Xvfb -displayfd 9 -screen 0 1920x1080x24 -nolisten tcp -noreset 9>"$displayFile" >/dev/null 2>&1 &
xvfbPid=$!
trap 'kill $xvfbPid 2>/dev/null || true; rm -f "$displayFile"' EXIT
for _ in $(seq 100); do [[ -s "$displayFile" ]] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$displayFile")"
echo "Test display: $DISPLAY"

status=0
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

if [[ $status -ne 0 ]]; then
  echo "SOME TESTS FAILED"
else
  echo "ALL TESTS PASSED"
fi
exit $status
