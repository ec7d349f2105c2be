#!/bin/sh
# compare_hosts.sh <wine64> <python3> <vantor-host.exe> <VantorDrive.dll> <Linux vantor-host>
#                  <VantorDrive.so> <work folder>
# The Windows host through the DLL under Wine against the Linux host through the .so: the same
# info and program list (only the module path and the line ends may differ), renders of factory
# programs that agree sample for sample within the DLL-against-.so render limit, a state saved on
# Windows read alike by both, and the same exit codes for the same failures.
set -u
wine=$1
python=$2
windows_host=$3
dll=Z:$4
linux_host=$5
so=$6
work=$7
here=$(dirname "$0")
# The limit of the render comparison of the two modules (tests/windows/render).
limit=1e-5
failures=0
mkdir -p "$work"
rm -f "$work"/*.wav "$work"/*.txt "$work"/*.state

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

win() {
    "$wine" "$windows_host" "$@" --plugin "$dll"
}

lin() {
    "$linux_host" "$@" --plugin "$so"
}

# Output without carriage returns and without the line naming the module.
comparable() {
    tr -d '\r' <"$1" | grep -v '^plug-in '
}

for command in info programs; do
    win "$command" >"$work/$command-windows.txt" || fail "$command exited with $? on Windows"
    lin "$command" >"$work/$command-linux.txt" || fail "$command exited with $? on Linux"
    comparable "$work/$command-windows.txt" >"$work/$command-windows-cut.txt"
    comparable "$work/$command-linux.txt" >"$work/$command-linux-cut.txt"
    if ! diff "$work/$command-linux-cut.txt" "$work/$command-windows-cut.txt"; then
        fail "$command output differs"
    fi
done

# First, second and last factory program over the demo signal; then a file as the input (the
# Linux render, so the Windows WAV reader takes libsndfile's output), also as 24-bit PCM.
programs=$(tr -d '\r' <"$work/info-linux.txt" | sed -n 's/^programs *\([0-9]*\) .*/\1/p')
[ -n "$programs" ] && [ "$programs" -gt 0 ] || fail "no program count in the info output"
for program in 0 1 $((programs - 1)); do
    out=program-$program.wav
    win render "Z:$work/windows-$out" --program "$program" --no-progress >/dev/null ||
        fail "render of program $program exited with $? on Windows"
    lin render "$work/linux-$out" --program "$program" --no-progress >/dev/null ||
        fail "render of program $program exited with $? on Linux"
    "$python" "$here/compare_wavs.py" "$work/linux-$out" "$work/windows-$out" "$limit" ||
        fail "renders of program $program differ"
done
for encoding in float pcm24; do
    out=from-file-$encoding.wav
    win render "Z:$work/linux-program-1.wav" "Z:$work/windows-$out" --program 0 \
        --param 0=0.75 --encoding "$encoding" --no-progress >/dev/null ||
        fail "render from a file ($encoding) exited with $? on Windows"
    lin render "$work/linux-program-1.wav" "$work/linux-$out" --program 0 --param 0=0.75 \
        --encoding "$encoding" --no-progress >/dev/null ||
        fail "render from a file ($encoding) exited with $? on Linux"
    "$python" "$here/compare_wavs.py" "$work/linux-$out" "$work/windows-$out" "$limit" ||
        fail "renders from a file ($encoding) differ"
done

# A state saved by the Windows host shows the same settings in both hosts' info.
win render "Z:$work/state-render.wav" --program 2 --param 1=0.3 --save-state "Z:$work/windows.state" \
    --no-progress >/dev/null || fail "render saving a state exited with $? on Windows"
win info --state "Z:$work/windows.state" >"$work/state-windows.txt" ||
    fail "info with the saved state exited with $? on Windows"
lin info --state "$work/windows.state" >"$work/state-linux.txt" ||
    fail "info with the Windows state exited with $? on Linux"
comparable "$work/state-windows.txt" >"$work/state-windows-cut.txt"
comparable "$work/state-linux.txt" >"$work/state-linux-cut.txt"
diff "$work/state-linux-cut.txt" "$work/state-windows-cut.txt" || fail "state info differs"

# Failures: the same exit code from both hosts. Each case: a name, then the arguments, with @ for
# the work folder (Z:-prefixed for Windows) and % for the host's own module.
printf 'RIFF\000\000\000\000WAVEjunk' >"$work/not-audio.wav"
while IFS='|' read -r name args; do
    [ -n "$name" ] || continue
    # shellcheck disable=SC2086
    set -- $(echo "$args" | sed "s|@|Z:$work|g; s|%|$dll|g")
    "$wine" "$windows_host" "$@" >/dev/null 2>"$work/error-windows.txt"
    windows_code=$?
    # shellcheck disable=SC2086
    set -- $(echo "$args" | sed "s|@|$work|g; s|%|$so|g")
    "$linux_host" "$@" >/dev/null 2>"$work/error-linux.txt"
    linux_code=$?
    echo "$name: Linux $linux_code, Windows $windows_code: $(tr -d '\r' <"$work/error-windows.txt")"
    [ "$linux_code" -ne 0 ] || fail "$name succeeded on Linux"
    [ "$windows_code" -eq "$linux_code" ] || fail "$name: exit code $windows_code, Linux $linux_code"
done <<CASES
missing plug-in|info --plugin @/no-such-plugin
plug-in not a library|info --plugin @/not-audio.wav
missing input|render @/no-such-input.wav @/out.wav --plugin %
input not audio|render @/not-audio.wav @/out.wav --plugin %
input a folder|render @ @/out.wav --plugin %
unknown program|render @/out.wav --program 100000 --plugin %
unknown command|frobnicate
CASES

[ "$failures" -eq 0 ] || { echo "$failures failure(s)"; exit 1; }
echo "hosts agree"
