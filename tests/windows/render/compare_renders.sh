#!/bin/sh
# compare_renders.sh <wine64> <render_programs.exe> <VantorDrive.dll> <VantorDrive.so>
#                    <render_programs.cpp> <src folder> <work folder>
# Builds the renderer for Linux with the build machine's compiler, renders with the .so and
# compares, block by block, with the DLL's render streamed from Wine through a pipe.
set -eu
wine=$1
windows_renderer=$2
dll=$3
so=$4
source=$5
src=$6
work=$7
linux_renderer=$work/render_programs_linux
c++ -std=c++20 -O2 -I"$src" -o "$linux_renderer" "$source" -ldl
"$wine" "$windows_renderer" "$dll" | "$linux_renderer" "$so" --compare -
