#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and UndefinedBehaviorSanitizer) and
# runs each one on its committed seed corpus.
# Usage: scripts/fuzz.sh [--seconds N] [--coverage]
#   --seconds N  run time per target (default 30; the test command's short setting)
#   --coverage   afterwards, replay every corpus through a coverage build and report the lines
#                and branches reached in the code under test
# New inputs go to build/fuzz/corpus/<target>/ (kept between runs, so a long run builds on earlier
# ones); the committed seeds in fuzz/corpus/ are only read. Crashes are written to
# build/fuzz/artifacts/ and fail the run.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${VANTOR_FUZZ_SECONDS:-30}
coverage=0
while [ $# -gt 0 ]; do
    case "$1" in
    --seconds) seconds=$2; shift 2 ;;
    --coverage) coverage=1; shift ;;
    *) echo "usage: scripts/fuzz.sh [--seconds N] [--coverage]" >&2; exit 2 ;;
    esac
done

absolute() {
    case "$1" in
    /*) echo "$1" ;;
    *) echo "$PWD/$1" ;;
    esac
}

jobs=${VANTOR_JOBS:-$(nproc)}
fuzz_dir=$(absolute "${VANTOR_FUZZ_BUILD_DIR:-build/fuzz}")
coverage_dir=$(absolute "${VANTOR_FUZZ_COVERAGE_DIR:-build/fuzz-coverage}")
# target:seed corpus:dictionary:longest input. Chunk inputs may just pass the 16384-byte limit.
targets=(
    state_chunk_fuzzer:chunk:chunk.dict:17000
    apply_state_chunk_fuzzer:chunk:chunk.dict:17000
    set_chunk_fuzzer:chunk:chunk.dict:17000
    parameter_text_fuzzer:typed_number:typed_number.dict:256
    settings_text_fuzzer:settings:settings.dict:4096
    manifest_scanner_fuzzer:manifest:manifest.dict:65536
)
target_names=()
for entry in "${targets[@]}"; do
    target_names+=("${entry%%:*}")
done

configure() {
    cmake -S . -B "$1" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
          -DCMAKE_CXX_COMPILER=clang++ -DVANTOR_FUZZ=ON -DVANTOR_BUILD_TESTS=OFF \
          -DVANTOR_BUILD_BENCHMARKS=OFF -DVANTOR_WERROR=ON "${@:2}"
}

configure "$fuzz_dir" -DVANTOR_SANITIZE=address,undefined
cmake --build "$fuzz_dir" -j "$jobs" --target "${target_names[@]}"

# The instances the fuzzers open may look for per-user files: keep those in the build tree.
export XDG_CONFIG_HOME="$fuzz_dir/home"
mkdir -p "$XDG_CONFIG_HOME" "$fuzz_dir/artifacts"
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}

summary=()
for entry in "${targets[@]}"; do
    IFS=: read -r target seeds dictionary max_len <<<"$entry"
    work="$fuzz_dir/corpus/$target"
    mkdir -p "$work"
    log="$fuzz_dir/$target.log"
    echo "fuzz: $target for ${seconds}s"
    if ! "$fuzz_dir/fuzz/$target" -max_total_time="$seconds" -max_len="$max_len" \
            -dict="fuzz/$dictionary" -artifact_prefix="$fuzz_dir/artifacts/$target-" \
            -print_final_stats=1 "$work" "fuzz/corpus/$seeds" >"$log" 2>&1; then
        tail -n 40 "$log" >&2
        echo "fuzz: $target found a problem; the input is in $fuzz_dir/artifacts/" >&2
        exit 1
    fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    final=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -n 1 | grep -oE 'cov: [0-9]+ ft: [0-9]+ corp: [0-9]+' || true)
    summary+=("$(printf '%-26s %12s executions  %s' "$target" "$runs" "$final")")
done
printf '%s\n' "fuzz summary (${seconds}s per target):" "${summary[@]}"

if [ "$coverage" -eq 1 ]; then
    # Source coverage of the code under test, from replaying the accumulated and seed corpora.
    configure "$coverage_dir" -DVANTOR_SANITIZE= \
              -DCMAKE_CXX_FLAGS="-fprofile-instr-generate -fcoverage-mapping" \
              -DCMAKE_C_FLAGS="-fprofile-instr-generate -fcoverage-mapping"
    cmake --build "$coverage_dir" -j "$jobs" --target "${target_names[@]}"
    rm -f "$coverage_dir"/*.profraw
    profiles=()
    for entry in "${targets[@]}"; do
        IFS=: read -r target seeds dictionary max_len <<<"$entry"
        # %m: the loaded module writes a profile of its own beside the fuzzer's.
        LLVM_PROFILE_FILE="$coverage_dir/$target-%m.profraw" \
            "$coverage_dir/fuzz/$target" -runs=0 "$fuzz_dir/corpus/$target" "fuzz/corpus/$seeds" \
            >"$coverage_dir/$target.log" 2>&1
        profiles+=("$coverage_dir/$target"-*.profraw)
    done
    llvm-profdata merge -sparse "${profiles[@]}" -o "$coverage_dir/fuzz.profdata"
    objects=("$coverage_dir/src/plugin/VantorDrive.so")
    for target in "${target_names[@]}"; do
        objects+=(-object "$coverage_dir/fuzz/$target")
    done
    llvm-cov report -instr-profile="$coverage_dir/fuzz.profdata" "${objects[@]}" \
        src/state/state_chunk.cpp src/state/parameter_text.cpp src/plugin/instance_state.cpp \
        src/plugin/dispatcher.cpp src/platform/shared/profile_text.cpp
fi
