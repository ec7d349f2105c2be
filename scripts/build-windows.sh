#!/usr/bin/env bash
# Builds VantorDrive.dll (and its Windows tests) with Debian's mingw-w64 cross toolchain:
#   scripts/build-windows.sh [build folder]     (default build/windows)
# The DLL ends up in <build folder>/src/plugin/VantorDrive.dll. Extra CMake arguments come from
# VANTOR_WINDOWS_CMAKE_ARGS, e.g. -DVANTOR_LINUX_PLUGIN=build/release/src/plugin/VantorDrive.so
# for the render comparison against a Linux build, and with
# -DVANTOR_LINUX_HOST=build/release/tools/vantor-host/vantor-host also the comparison of the
# Windows vantor-host.exe with the Linux one.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${1:-build/windows}
jobs=${VANTOR_JOBS:-$(nproc)}
# shellcheck disable=SC2086
cmake -S . -B "$build_dir" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
    -DCMAKE_BUILD_TYPE=Release -DVANTOR_WERROR=ON -DVANTOR_BUILD_BENCHMARKS=OFF \
    ${VANTOR_WINDOWS_CMAKE_ARGS:-}
cmake --build "$build_dir" -j "$jobs"
echo "build-windows: $build_dir/src/plugin/VantorDrive.dll"
