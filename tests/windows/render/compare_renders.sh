#!/bin/sh
# compare_renders.sh <wine64> <render_programs.exe> <VantorDrive.dll> <VantorDrive.so>
#                    <project folder> <work folder>
# Builds the renderer for Linux with the build machine's compiler (with the tests' module loader
# in its Linux form), renders with the .so and compares, block by block, with the DLL's render
# streamed from Wine through a pipe.
set -eu
wine=$1
windows_renderer=$2
dll=$3
so=$4
project=$5
work=$6
module_support=$project/tests/support/module
linux_renderer=$work/render_programs_linux
c++ -std=c++20 -O2 -I"$project/src" -I"$project/tests/support" -o "$linux_renderer" \
    "$project/tests/windows/render/render_programs.cpp" "$module_support/plugin_module.cpp" \
    "$module_support/test_host.cpp" "$module_support/module_library_linux.cpp" -ldl
"$wine" "$windows_renderer" "$dll" | "$linux_renderer" "$so" --compare -
