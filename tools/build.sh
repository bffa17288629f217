#!/usr/bin/env bash
# Configures and builds one build tree: tools/build.sh <dir> [cmake args...]
# A relative <dir> is inside the checkout; an absolute one is used as it is.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$1; shift
[[ $dir == /* ]] || dir=$root/$dir
cmake -S "$root" -B "$dir" -G Ninja "$@" >/dev/null
cmake --build "$dir"
