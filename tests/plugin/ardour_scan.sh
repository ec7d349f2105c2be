#!/usr/bin/env bash
# Runs Ardour's VST2 scanner on the module and checks what it indexed.
set -euo pipefail
plugin=$1
scanner=$(dpkg -L ardour 2>/dev/null | grep -m1 '/ardour-vst-scanner$' || true)
if [ -z "$scanner" ]; then
    echo "ardour-vst-scanner not found: install the Debian package ardour" >&2
    exit 1
fi
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
output=$(HOME="$home" LD_LIBRARY_PATH="$(dirname "$scanner")" "$scanner" -f -v "$plugin" 2>&1)
echo "$output"
for expected in 'name="VantorDrive"' 'n_inputs="2"' 'n_outputs="2"' 'has_editor="1"' \
                'category="Effect"' 'can_process_replace="1"'; do
    if ! grep -q "$expected" <<<"$output"; then
        echo "scanner output lacks $expected" >&2
        exit 1
    fi
done
