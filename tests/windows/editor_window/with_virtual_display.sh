#!/bin/sh
# Runs a command with DISPLAY naming a private Xvfb, started for it and stopped after it:
#   with_virtual_display.sh <command...>
# The server picks its own display number (-displayfd), so parallel runs never race for one,
# and takes local connections only.
set -eu
number_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$number_file" 2>/dev/null &
server=$!
trap 'kill $server 2>/dev/null; wait $server 2>/dev/null; rm -f "$number_file"' EXIT
waited=0
while ! grep -q '^[0-9]' "$number_file" 2>/dev/null; do
    if [ $waited -ge 150 ] || ! kill -0 $server 2>/dev/null; then
        echo "with_virtual_display: Xvfb did not start" >&2
        exit 1
    fi
    sleep 0.1
    waited=$((waited + 1))
done
DISPLAY=:$(head -n 1 "$number_file")
export DISPLAY
"$@"
