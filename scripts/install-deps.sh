#!/usr/bin/env bash
# Installs the Debian 12 packages that building, testing and running VantorDrive need.
# Safe to run again: apt-get skips what is already installed.
set -euo pipefail

packages=(
    # toolchain and build
    build-essential cmake pkg-config git
    # test and benchmark frameworks
    googletest libgtest-dev libbenchmark-dev
    # bundled host: audio file input and output
    libsndfile1-dev
    # editor: X11 window and input through XCB (frames by MIT-SHM where the server offers it),
    # drawing with cairo, text with pango and fontconfig
    libxcb1-dev libxcb-shape0-dev libxcb-shm0-dev libxcb-keysyms1-dev libcairo2-dev libpango1.0-dev fonts-dejavu-core
    # editor tests: a virtual X server, input injection, and Xlib for the test host's error handler
    xvfb libxcb-xtest0-dev libx11-dev
    # editor tests: a small reparenting window manager, so that the hide dot and the editor's
    # hidden state are tried under a window manager's frames, as in a real desktop
    twm
    # editor tests: setxkbmap and the layouts it loads, to type on a French keyboard as well
    x11-xkb-utils xkb-data
    # diagnostic ping: HTTP and HTTPS posts through libcurl (OpenSSL flavour); its tests run a
    # local relay under python3 and make test certificates with the openssl command
    libcurl4-openssl-dev libssl-dev openssl python3
    # update service: web pages open through xdg-open; the updater and pages start through setsid
    xdg-utils util-linux
    # LV2 bundle: the format's public headers (lv2-dev, which also installs the vocabularies
    # the tests validate against); its tests load it through lilv (liblilv-dev), run lv2info
    # and lv2apply (lilv-utils), parse its Turtle with serdi and check it with sord_validate
    lv2-dev liblilv-dev lilv-utils serdi sordi
    # real hosts and third-party plug-ins for the host-level tests
    ardour zam-plugins
    # Windows build: the mingw-w64 cross compiler (POSIX threads), GoogleTest from the sources
    # the googletest package ships (above), and wine64 to run the Windows tests
    g++-mingw-w64-x86-64-posix wine64
    # fuzzing: clang with libFuzzer and its sanitizer runtimes, llvm-cov for the coverage replay
    clang libclang-rt-14-dev llvm
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    echo "install-deps: all packages present"
    exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
echo "install-deps: installing ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
