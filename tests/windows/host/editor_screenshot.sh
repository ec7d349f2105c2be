#!/bin/sh
# editor_screenshot.sh <xvfb-run> <wine64> <wineserver> <vantor-host.exe> <VantorDrive.dll>
#                      <work folder>
# The editor command under Wine on a private Xvfb, with a screenshot requested: the editor opens
# in the host's window and the screenshot is a PNG of the editor's size, 1200 x 740.
set -u
xvfb_run=$1
wine=$2
wineserver=$3
windows_host=$4
dll=Z:$5
work=$6
# The prefix's server keeps the display it started with: one left by the display-less suites
# would have no desktop for our window, so it is waited out first (the test runs alone).
"$wineserver" -w
mkdir -p "$work"
rm -f "$work/editor.png"
"$xvfb_run" -a "$wine" "$windows_host" editor --plugin "$dll" --screenshot "Z:$work/editor.png" \
    --after 300 >"$work/editor-out.txt" 2>"$work/editor-err.txt"
code=$?
message=$(tr -d '\r' <"$work/editor-err.txt" | grep '^vantor-host:')
echo "exit $code: $message"
[ "$code" -eq 0 ] || { echo "FAIL: the editor command ended with $code"; exit 1; }
# PNG signature, then the IHDR chunk's width and height (big-endian words).
signature=$(od -An -tx1 -N8 "$work/editor.png" | tr -d ' \n')
[ "$signature" = "89504e470d0a1a0a" ] || { echo "FAIL: no PNG written"; exit 1; }
size=$(od -An -tu1 -j16 -N8 "$work/editor.png" | tr -s ' ' | sed 's/^ //')
echo "screenshot header: $size"
[ "$size" = "0 0 4 176 0 0 2 228" ] || { echo "FAIL: the screenshot is not 1200 x 740"; exit 1; }
