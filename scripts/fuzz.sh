#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time, from its seeds in
# fuzz/corpus/<reader> and with fuzz/<reader>.dict as its dictionary where there is one.
# Usage: fuzz.sh [seconds-per-target]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
secs=${1:-20}
fuzzers=$(sed -n 's/^vexa_add_fuzzer(NAME \([a-z_]*\).*/\1/p' fuzz/CMakeLists.txt | tr '\n' ' ')
BUILD_TARGETS="$fuzzers" CC=clang CXX=clang++ scripts/build.sh build-fuzz -DVEXA_BUILD_FUZZ=ON -DVEXA_BUILD_TESTS=OFF \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
shopt -s nullglob
for f in build-fuzz/bin/*_fuzz; do
    name=$(basename "$f")
    corpus=$(mktemp -d)
    seeds=fuzz/corpus/${name%_fuzz}
    [[ -d $seeds ]] && cp -r "$seeds"/. "$corpus"/
    dict=()
    [[ -f fuzz/${name%_fuzz}.dict ]] && dict=(-dict="fuzz/${name%_fuzz}.dict")
    echo "-- $name for ${secs}s"
    LD_LIBRARY_PATH=build-fuzz/lib "$f" "${dict[@]}" -max_total_time="$secs" -rss_limit_mb=2048 -print_final_stats=0 "$corpus" 2>&1 | tail -n 3
    rm -rf "$corpus"
done
