#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite. Usage: test.sh [build-dir] [cmake options...]
# CMAKE_BUILD_PARALLEL_LEVEL=<n> limits the build's jobs and the tests run at once (default: one per processor).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
dir=${1:-build}
shift || true
scripts/build.sh "$dir" "$@"
ctest --test-dir "$dir" --output-on-failure -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --timeout 600
