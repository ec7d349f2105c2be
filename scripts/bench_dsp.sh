#!/usr/bin/env bash
# Times the processor against the straightforward evaluation the tests hold it to, on the same
# cases, alternating the programs so that all see the same machine load; prints the best of the
# rounds per case and the speed-up. A baseline dsp_bench (an older build of the processor) is
# alternated with them when given, for a before and after in the same run.
# Usage: scripts/bench_dsp.sh [build dir] [rounds] [core] [baseline dsp_bench]
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build/release}
rounds=${2:-5}
core=${3:-10}
baseline=${4:-}
cmake --build "$dir" -j 4 --target dsp_bench dsp_reference_bench >/dev/null
out=$(mktemp)
trap 'rm -f "$out"' EXIT
programs=("$dir/bench/dsp/dsp_bench" "$dir/bench/dsp/dsp_reference_bench")
names=(dsp_bench dsp_reference_bench)
if [[ -n $baseline ]]; then
    programs=("$baseline" "${programs[@]}")
    names=(baseline "${names[@]}")
fi
uptime
for ((i = 0; i < rounds; ++i)); do
    for ((p = 0; p < ${#programs[@]}; ++p)); do
        taskset -c "$core" "${programs[p]}" --benchmark_format=csv 2>/dev/null |
            awk -F, -v p="${names[p]}" 'NR > 1 { gsub(/"/, "", $1); print p, $1, $3 / 512 }' >>"$out"
    done
done
uptime
# Best (lowest) real time per sample (a block is 512 samples) for each program and case, then the
# ratios: straightforward over optimised, and with a baseline also straightforward over baseline
# and baseline over optimised.
awk -v withBaseline="${baseline:+1}" '
     { key = $1 " " $2; if (!(key in best) || $3 < best[key]) best[key] = $3; cases[$2] = 1 }
     END {
         if (withBaseline) {
             printf "%-22s %14s %14s %14s %8s %8s %8s\n", "case", "baseline ns", "optimised ns",
                    "straight ns", "ratio", "ratio0", "speedup"
         } else {
             printf "%-22s %20s %20s %8s\n", "case", "optimised ns/sample", "straight ns/sample",
                    "ratio"
         }
         for (c in cases) {
             o = best["dsp_bench " c]; s = best["dsp_reference_bench " c]
             if (withBaseline) {
                 b = best["baseline " c]
                 printf "%-22s %14.1f %14.1f %14.1f %8.2f %8.2f %8.2f\n", c, b, o, s, s / o, s / b,
                        b / o
             } else {
                 printf "%-22s %20.1f %20.1f %8.2f\n", c, o, s, s / o
             }
         }
     }' "$out" | sort
