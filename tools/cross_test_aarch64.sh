#!/usr/bin/env bash
# The layers that need neither window nor sound device (audio/ and the files
# part of platform/) and the audio unit tests, cross-built for 64-bit ARM by
# the build itself (-DZARNOVEL_AUDIO_ONLY=ON with cmake/aarch64-linux-gnu.cmake,
# so the sources are the layers' own), linked statically and run under qemu:
# the sample-for-sample tests and the fixed score's digest show the voices
# sound the same there (the portable lanes run on NEON). The test command
# runs it; by hand:
#   tools/cross_test_aarch64.sh [build folder, default build/aarch64] [ctest arguments...]
# Needs g++-aarch64-linux-gnu, qemu-user-static and googletest's sources
# (tools/setup.sh --tests installs them).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/build/aarch64}
shift || true
for tool in aarch64-linux-gnu-g++ qemu-aarch64-static; do
    command -v "$tool" >/dev/null || { echo "missing $tool (tools/setup.sh --tests)" >&2; exit 1; }
done
gtest=/usr/src/googletest/googletest
[[ -f $gtest/CMakeLists.txt ]] || { echo "missing googletest's sources in $gtest" >&2; exit 1; }

# Optimised as the native build is (-O2; no fused multiply-adds either way).
cmake -S "$root" -B "$out" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/aarch64-linux-gnu.cmake" \
    -DZARNOVEL_AUDIO_ONLY=ON -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" \
    -DZARNOVEL_WERROR=ON >/dev/null
# (The static link warns about glibc's name lookup, which no test uses.)
cmake --build "$out"
file "$out/tests/unit_audio"
echo "running under qemu-aarch64-static:"
ctest --test-dir "$out" --output-on-failure -j "$(nproc)" "$@"
