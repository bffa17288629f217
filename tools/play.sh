#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it. Arguments go to the game.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/setup.sh"
bash "$root/tools/build.sh" build/release -DCMAKE_BUILD_TYPE=Release -DZARNOVEL_TESTS=OFF -DZARNOVEL_BENCH=OFF
exec "$root/build/release/zarnovel" "$@"
