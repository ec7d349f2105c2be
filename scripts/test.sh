#!/usr/bin/env bash
# Builds everything in Release with warnings as errors and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${VANTOR_BUILD_DIR:-build/release}
jobs=${VANTOR_JOBS:-$(nproc)}

cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DVANTOR_WERROR=ON
cmake --build "$build_dir" -j "$jobs"
ctest --test-dir "$build_dir" --output-on-failure -j "$jobs"
