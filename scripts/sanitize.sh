#!/usr/bin/env bash
# Sanitizer builds and their tests, each in a build folder of its own:
#   AddressSanitizer with UndefinedBehaviorSanitizer (LeakSanitizer runs with AddressSanitizer at
#   exit): every unit and host-level test, the stress program's short setting included;
#   ThreadSanitizer: the concurrency tests and the stress program.
# Usage: scripts/sanitize.sh [asan|tsan]...   (both when none is named)
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=${VANTOR_JOBS:-$(nproc)}
asan_dir=${VANTOR_ASAN_BUILD_DIR:-build/asan}
tsan_dir=${VANTOR_TSAN_BUILD_DIR:-build/tsan}
builds=("$@")
if [ ${#builds[@]} -eq 0 ]; then
    builds=(asan tsan)
fi

configure() {
    # No -Werror here: GCC's flow warnings (-Wmaybe-uninitialized inside <functional>, for one)
    # misfire on instrumented code. The Release build of scripts/test.sh is the warning gate.
    cmake -S . -B "$1" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTOR_SANITIZE="$2" \
          -DVANTOR_WERROR=OFF -DVANTOR_BUILD_BENCHMARKS=OFF
}

# Ardour (its plug-in scanner and its Lua session tool) and lilv's lv2apply are foreign executables
# built without the sanitizer runtime, which must be loaded before anything it instruments: they
# cannot load an instrumented module.
foreign_host_tests='^ardour_vst_scanner$|^ardour_lv2_session$|Lv2applyMatchesVantorHost'

# The fault-guard tests raise real SIGSEGV, SIGFPE, SIGILL, SIGTRAP and stack overflows and
# jump out of the signal handler. ThreadSanitizer intercepts those signals itself and defers
# handlers, so a guard cannot work under it; they run in the plain and AddressSanitizer builds.
# Concurrency tests: the suites whose tests run the audio callback beside a second host thread
# (sample-rate handshake, suspend, parameter automation), the update service's workers beside
# the UI thread, and the stress program.
tsan_tests='^(Lifecycle|Audio|Module|BackgroundCheck|BackgroundHandOver)\.|^stress_short$'

for build in "${builds[@]}"; do
    case "$build" in
    asan)
        configure "$asan_dir" address,undefined
        cmake --build "$asan_dir" -j "$jobs"
        UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1} \
            LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan_suppressions.txt} \
            ctest --test-dir "$asan_dir" --output-on-failure -j "$jobs" -E "$foreign_host_tests"
        ;;
    tsan)
        configure "$tsan_dir" thread
        cmake --build "$tsan_dir" -j "$jobs" --target instance_tests plugin_abi_tests update_tests \
            vantor_stress
        TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1} \
            ctest --test-dir "$tsan_dir" --output-on-failure -j "$jobs" -R "$tsan_tests"
        ;;
    *)
        echo "sanitize: unknown build '$build' (asan or tsan)" >&2
        exit 2
        ;;
    esac
done
