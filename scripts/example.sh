#!/usr/bin/env bash
# Installs what is missing, builds, and runs the example host session on the stand-in board.
# Usage: example.sh [grabctl arguments...]   (no arguments: the default tour on Grab4x1FrameMono8)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh build
export LD_LIBRARY_PATH="$PWD/build/lib${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
exec build/bin/grabctl "$@"
