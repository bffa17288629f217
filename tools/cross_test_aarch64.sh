#!/usr/bin/env bash
# Cross-builds the audio code (without the PortAudio device, whose library is
# not installed for other architectures) and the audio unit tests for 64-bit
# ARM, links them statically and runs them under qemu: the sample-for-sample
# tests show the voices sound the same there (the portable lanes run on NEON).
#   tools/cross_test_aarch64.sh [build folder] [gtest arguments...]
# Needs g++-aarch64-linux-gnu, qemu-user-static and googletest's sources
# (tools/setup.sh --cross installs them). Takes a few minutes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/build/aarch64}
shift || true
cxx=aarch64-linux-gnu-g++
jobs=${JOBS:-6}
for tool in "$cxx" qemu-aarch64-static; do
    command -v "$tool" >/dev/null || { echo "missing $tool (tools/setup.sh --cross)" >&2; exit 1; }
done
gtest=/usr/src/googletest/googletest
[[ -f $gtest/src/gtest-all.cc ]] || { echo "missing googletest sources in $gtest" >&2; exit 1; }
mkdir -p "$out/obj"

# The same rounding as the native build: no fused multiply-adds, which
# aarch64 compilers otherwise like to use.
flags=(-std=c++20 -O2 -g0 -ffp-contract=off -Wall -Wextra -pthread
    -I"$root" -I"$gtest/include" -I"$gtest"
    -DTEST_SOURCE_DIR="\"$root\"" -DTEST_BINARY_DIR="\"$out\"")
sources=()
for f in "$root"/audio/*.cpp "$root"/platform/*.cpp "$root"/tests/unit/audio/*.cpp; do
    case $(basename "$f") in
    PortAudioDevice.cpp | PortAudioStream.cpp | DisplayClaim.cpp | DisplayErrors.cpp | DisplaySize.cpp | \
        WindowWatch.cpp | Settings.cpp) continue ;;
    esac
    sources+=("$f")
done
sources+=("$gtest/src/gtest-all.cc" "$gtest/src/gtest_main.cc")

# An object is made again when its source or any header is newer.
newestHeader=$(ls -t "$root"/audio/*.h "$root"/platform/*.h "$root"/tests/support/*.h | head -n1)
export newestHeader
compile() { # source -> object named after its path
    local object
    object="$2/obj/$(echo "${1#/}" | tr / _).o"
    if [[ ! -f $object || $1 -nt $object || $newestHeader -nt $object ]]; then
        "$3" "${@:4}" -c "$1" -o "$object"
    fi
}
export -f compile
printf '%s\n' "${sources[@]}" | xargs -P "$jobs" -I{} bash -c 'compile "$@"' _ {} "$out" "$cxx" "${flags[@]}"
"$cxx" -static -pthread "$out"/obj/*.o -o "$out/unit_audio_aarch64"
file "$out/unit_audio_aarch64"
echo "running under qemu-aarch64-static:"
qemu-aarch64-static "$out/unit_audio_aarch64" "$@"
