#!/usr/bin/env bash
# Checks the include layering, then builds everything in Release with warnings as errors and
# runs every test (the stress program's short setting among them); then the Windows build
# (VantorDrive.dll) with its tests under Wine; then the reliability harness: the sanitizer builds
# with their tests and a short run of every fuzzer. VANTOR_QUICK=1 stops after the Release tests,
# VANTOR_WINDOWS=0 leaves the Windows stage out.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${VANTOR_BUILD_DIR:-build/release}
windows_dir=${VANTOR_WINDOWS_BUILD_DIR:-build/windows}
jobs=${VANTOR_JOBS:-$(nproc)}

# Every stage's output also goes to this log, for the closing count.
log=$(mktemp)
trap 'rm -f "$log"' EXIT

stage() {
    local name=$1
    shift
    local start=$SECONDS
    "$@" 2>&1 | tee -a "$log"
    echo "test.sh: $name took $((SECONDS - start)) s"
}

# One closing line over every ctest run of the stages.
summary() {
    local passed failed
    passed=$(grep -oE '[0-9]+ tests failed out of [0-9]+' "$log" |
             awk '{ passed += $6 - $1 } END { print passed + 0 }')
    failed=$(grep -oE '[0-9]+ tests failed out of [0-9]+' "$log" |
             awk '{ failed += $1 } END { print failed + 0 }')
    echo "test.sh: $passed passed, $failed failed"
}

release() {
    cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DVANTOR_WERROR=ON
    cmake --build "$build_dir" -j "$jobs"
    ctest --test-dir "$build_dir" --output-on-failure -j "$jobs"
}

# The DSP and its tests once more with the portable lanes (no SSE2 intrinsics), so that the
# fallback for other processors keeps compiling and computing the same results.
portable() {
    local dir=${build_dir}-portable
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DVANTOR_WERROR=ON -DVANTOR_PORTABLE_SIMD=ON \
        -DVANTOR_BUILD_BENCHMARKS=OFF
    cmake --build "$dir" -j "$jobs" --target dsp_tests
    ctest --test-dir "$dir" --output-on-failure -j "$jobs" -L '^dsp_tests$'
}

# Release only, no sanitizers: the DLL, the dsp, state and shield suites, the plug-in's ABI
# tests, the shield through the DLL, its export and import tables, the render of every factory
# program compared with the Linux module just built, and vantor-host.exe compared with the Linux
# host.
windows() {
    local linux_plugin linux_host
    linux_plugin=$(realpath -m "$build_dir/src/plugin/VantorDrive.so")
    linux_host=$(realpath -m "$build_dir/tools/vantor-host/vantor-host")
    VANTOR_WINDOWS_CMAKE_ARGS="-DVANTOR_LINUX_PLUGIN=$linux_plugin -DVANTOR_LINUX_HOST=$linux_host" \
        scripts/build-windows.sh "$windows_dir"
    ctest --test-dir "$windows_dir" --output-on-failure -j "$jobs"
}

# Before anything is built: an include across the layers fails here, naming the file.
stage "layering check" scripts/check-layering.sh
stage "release build and tests" release
stage "portable DSP build and tests" portable
if [ "${VANTOR_QUICK:-0}" = 1 ]; then
    summary
    exit 0
fi
if [ "${VANTOR_WINDOWS:-1}" = 1 ]; then
    stage "Windows build and tests under Wine" windows
fi
stage "AddressSanitizer and UndefinedBehaviorSanitizer build and tests" scripts/sanitize.sh asan
stage "ThreadSanitizer build and concurrency tests" scripts/sanitize.sh tsan
stage "fuzzing" scripts/fuzz.sh --seconds "${VANTOR_FUZZ_SECONDS:-30}"
summary
