#!/usr/bin/env bash
# Builds the fuzz harnesses of tests/fuzz with clang's libFuzzer (plus
# AddressSanitizer and UndefinedBehaviorSanitizer) and runs each in turn.
#   tools/fuzz.sh [seconds per harness] [jobs per harness] [harness...]
# Defaults: 60 s, 1 job, every harness. New inputs go to build/fuzz/corpus/<harness>
# (seeded from the committed corpus); crashes to build/fuzz/findings/<harness>.
# Copy a finding into tests/fuzz/corpus/<harness>/ once it is fixed, so the
# replay in the normal test run keeps it fixed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
seconds=${1:-60}
jobs=${2:-1}
shift $(($# < 2 ? $# : 2))
harnesses=("$@")
((${#harnesses[@]})) || harnesses=(SettingsFuzz OptionsFuzz PatchFuzz PitchFuzz LevelFuzz TextLayoutFuzz ReplayFuzz)

bash tools/setup.sh --fuzz
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DZARNOVEL_FUZZ=ON -DZARNOVEL_BENCH=OFF \
    -DZARNOVEL_SANITIZE=address,undefined,fuzzer-no-link >/dev/null
cmake --build build/fuzz --target "${harnesses[@]}"

status=0
for harness in "${harnesses[@]}"; do
    corpus=build/fuzz/corpus/$harness
    findings=build/fuzz/findings/$harness
    mkdir -p "$corpus" "$findings"
    cp -n tests/fuzz/corpus/"$harness"/* "$corpus"/ 2>/dev/null || true
    echo "== $harness: $seconds s, $jobs job(s)"
    (cd "$findings" && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
        UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        "$root/build/fuzz/tests/fuzz/$harness" -max_total_time="$seconds" -max_len=65536 \
        -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 \
        -jobs="$jobs" -workers="$jobs" "$root/$corpus" "$root/tests/fuzz/corpus/$harness") ||
        status=1
done
exit $status
