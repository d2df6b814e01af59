#!/usr/bin/env bash
# Configures (once) and builds one build tree. Usage: build.sh <build-dir> [cmake options...]
# BUILD_TARGETS="t1 t2" limits the build to those targets. CMAKE_BUILD_PARALLEL_LEVEL=<n> limits the parallel
# jobs (on a shared machine); without it the build runs as many jobs as there are processors. A folder added
# later (an applet, a test) is picked up by the existing tree: the build configures again when a glob changes.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=$1
shift
# Paths relative to the checkout, so the compiler cache serves every clone on this machine.
export CCACHE_BASEDIR="$PWD"
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache); fi
# Warnings are errors here, also in a tree first configured without (a plain configure only warns).
if [[ ! -f "$dir/build.ninja" ]]; then
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXA_WERROR=ON "${launcher[@]}" "$@"
elif ! grep -q '^VEXA_WERROR:BOOL=ON$' "$dir/CMakeCache.txt"; then
    cmake -S . -B "$dir" -DVEXA_WERROR=ON
fi
targets=()
if [[ -n ${BUILD_TARGETS:-} ]]; then targets=(--target $BUILD_TARGETS); fi
cmake --build "$dir" -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" "${targets[@]}"
