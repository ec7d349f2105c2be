#!/usr/bin/env bash
# Times the processor against the straightforward evaluation the tests hold it to, on the same
# cases, alternating the two programs so that both see the same machine load; prints the best of
# the rounds per case and the speed-up. Usage: scripts/bench_dsp.sh [build dir] [rounds] [core]
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build/release}
rounds=${2:-5}
core=${3:-10}
cmake --build "$dir" -j 4 --target dsp_bench dsp_reference_bench >/dev/null
out=$(mktemp)
trap 'rm -f "$out"' EXIT
uptime
for ((i = 0; i < rounds; ++i)); do
    for program in dsp_bench dsp_reference_bench; do
        taskset -c "$core" "$dir/bench/dsp/$program" --benchmark_format=csv 2>/dev/null |
            awk -F, -v p="$program" 'NR > 1 { gsub(/"/, "", $1); print p, $1, $3 / 512 }' >>"$out"
    done
done
uptime
# Best (lowest) real time per sample (a block is 512 samples) for each program and case, then the ratio.
awk '{ key = $1 " " $2; if (!(key in best) || $3 < best[key]) best[key] = $3; cases[$2] = 1 }
     END {
         printf "%-24s %20s %20s %8s\n", "case", "optimised ns/sample", "straight ns/sample", "ratio"
         for (c in cases) {
             o = best["dsp_bench " c]; s = best["dsp_reference_bench " c]
             printf "%-24s %20.1f %20.1f %8.2f\n", c, o, s, s / o
         }
     }' "$out" | sort
