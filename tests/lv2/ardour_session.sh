#!/usr/bin/env bash
# Ardour loads the LV2 bundle in a headless session (ardour_session.lua), renders through it and
# saves the session; then the saved session is checked for the plug-in's state: the state folder
# Ardour names for the processor, the state chunk in it (the loaded preset's program number with
# the parameter set afterwards) and the port value. Ardour's home and configuration live in a
# scratch folder; only the built bundle is on LV2_PATH.
set -euo pipefail
bundle=$1
here=$(cd "$(dirname "$0")" && pwd)
if ! command -v ardour7-lua >/dev/null; then
    echo "ardour7-lua not found: install the Debian package ardour" >&2
    exit 1
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/home/.config" "$scratch/lv2"
ln -s "$(cd "$bundle" && pwd)" "$scratch/lv2/VantorDrive.lv2"

# The session uses the dummy backend and nothing else; where unprivileged user namespaces are
# allowed, Ardour also runs without a network, so that nothing in it can reach one.
isolate=()
if unshare -rn true 2>/dev/null; then
    isolate=(unshare -rn)
fi
session="$scratch/session"
HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/.config" LV2_PATH="$scratch/lv2" \
    VANTOR_SESSION_FOLDER="$session" \
    timeout 120 "${isolate[@]}" ardour7-lua "$here/ardour_session.lua" 2>&1 | tee "$scratch/log"
grep -q '^session done$' "$scratch/log" || { echo "the Lua session did not finish" >&2; exit 1; }

fail() { echo "$1" >&2; exit 1; }
file="$session/vantor.ardour"
[ -f "$file" ] || fail "no saved session file $file"
processor=$(grep -o '<Processor [^>]*type="lv2" unique-id="urn:vantor-audio:lv2:vantordrive"[^>]*>' "$file") ||
    fail "the saved session has no VantorDrive processor"
id=$(sed -n 's/.* id="\([0-9]*\)".*/\1/p' <<<"$processor")
# Ardour keeps the LV2 state in the processor's <lv2> element: its folder and the last preset.
lv2_element=$(sed -n "/<Processor id=\"$id\"/,/<\/Processor>/p" "$file" | grep -m1 '<lv2 ') ||
    fail "the VantorDrive processor has no <lv2> element"
state_dir=$(sed -n 's/.* state-dir="\([^"]*\)".*/\1/p' <<<"$lv2_element")
grep -q 'last-preset-uri="urn:vantor-audio:lv2:vantordrive:preset:58"' <<<"$lv2_element" ||
    fail "the session does not name preset 58 as the last one loaded"
[ -n "$state_dir" ] || fail "the VantorDrive processor names no LV2 state folder"
state="$session/plugins/$id/$state_dir/state.ttl"
[ -f "$state" ] || fail "no LV2 state file $state"
chunk=$(grep -o 'VANTORDRIVE_V2:[^"]*' "$state") || fail "$state holds no VANTORDRIVE_V2: chunk"
echo "saved chunk: ${chunk:0:80}..."
# Program 58 (index 57) with B1Drv, the 13th value, at 25 %.
[ "$(cut -d: -f2 <<<"$chunk")" = 57 ] || fail "the chunk's program is not 57"
[ "$(cut -d: -f3 <<<"$chunk" | cut -d, -f13)" = 0.25 ] || fail "the chunk's B1Drv is not 0.25"
[ "$(cut -d: -f3 <<<"$chunk" | tr ',' '\n' | grep -c .)" = 47 ] || fail "the chunk holds not 47 values"
grep -q '<Port symbol="B1Drv" value="25"/>' "$file" || fail "the session lacks the B1Drv port value"
echo "Ardour saved VantorDrive's LV2 state"
