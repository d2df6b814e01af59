#!/usr/bin/env bash
# Builds the benchmarks in build-bench and runs them. Usage: bench.sh [benchmark options...]
# (for example --benchmark_filter=StartFree). Built as the project builds (RelWithDebInfo: -O2, no assertions).
# Results: the console and build-bench/<bench>-results.json.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
dir=build-bench
scripts/build.sh "$dir" -DVEXA_BUILD_BENCH=ON -DVEXA_BUILD_TESTS=OFF
export LD_LIBRARY_PATH=$PWD/$dir/lib
echo "== machine: $(nproc) CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')," \
    "$(awk '/MemTotal/ {printf "%.1f GiB", $2 / 1048576}' /proc/meminfo), $(date -u '+%Y-%m-%d %H:%M UTC')"
status=0
shopt -s nullglob
for b in "$dir"/bin/*_bench; do
    name=$(basename "$b")
    echo "== $name"
    "$b" --benchmark_counters_tabular=true --benchmark_out="$dir/$name-results.json" \
        --benchmark_out_format=json "$@" || status=1
done
exit $status
