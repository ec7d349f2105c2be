#!/usr/bin/env bash
# First run on a fresh machine: installs the Debian packages, builds in Release, installs
# VantorDrive.so into ~/.vst and the LV2 bundle VantorDrive.lv2 into ~/.lv2, and renders the built-in demo through a factory program.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

# The same build folder and options as scripts/test.sh, so that the test command that usually
# follows reuses this build.
build_dir=${VANTOR_BUILD_DIR:-build/release}
jobs=${VANTOR_JOBS:-$(nproc)}
program=${VANTOR_DEMO_PROGRAM:-"12 808 Club Translator"}
vst_dir="${HOME}/.vst"
lv2_dir="${HOME}/.lv2"
out_dir="${root}/out"
out_file="${out_dir}/vantor-demo.wav"

echo "== installing packages"
scripts/install-deps.sh

echo "== building (Release) in ${build_dir}"
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DVANTOR_WERROR=ON --log-level=WARNING
cmake --build "$build_dir" --target VantorDrive VantorDrive_lv2_bundle vantor-host -j "$jobs"

module="${build_dir}/src/plugin/VantorDrive.so"
if [ ! -f "$module" ]; then
    echo "quickstart: the build produced no ${module}" >&2
    exit 1
fi
mkdir -p "$vst_dir"
install -m 0644 "$module" "${vst_dir}/VantorDrive.so"
echo "== installed ${vst_dir}/VantorDrive.so"

bundle="${build_dir}/src/plugin/VantorDrive.lv2"
if [ ! -f "${bundle}/manifest.ttl" ]; then
    echo "quickstart: the build produced no ${bundle}" >&2
    exit 1
fi
# The bundle is replaced whole, so no file of an older build stays behind in it.
mkdir -p "$lv2_dir"
rm -rf "${lv2_dir}/VantorDrive.lv2"
cp -r "$bundle" "${lv2_dir}/VantorDrive.lv2"
echo "== installed ${lv2_dir}/VantorDrive.lv2"

echo "== rendering the demo through \"${program}\""
mkdir -p "$out_dir"
"${build_dir}/tools/vantor-host/vantor-host" render "$out_file" \
    --plugin "${vst_dir}/VantorDrive.so" --program "$program"
echo
echo "Demo rendered through \"${program}\": ${out_file}"
echo "More: ${build_dir}/tools/vantor-host/vantor-host --help"
