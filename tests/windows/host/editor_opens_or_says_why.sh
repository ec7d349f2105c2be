#!/bin/sh
# editor_opens_or_says_why.sh <xvfb-run> <wine64> <wineserver> <vantor-host.exe> <VantorDrive.dll>
#                             <work folder>
# The editor command under Wine on a private Xvfb, with a screenshot requested: either the editor
# opens in the host's window and the screenshot is a PNG of the editor's size, or the host says
# plainly that the plug-in did not open its editor and exits 1, as the Linux host does.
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
if [ "$code" -eq 0 ]; then
    # PNG signature, then the IHDR chunk's width and height.
    signature=$(od -An -tx1 -N8 "$work/editor.png" | tr -d ' \n')
    [ "$signature" = "89504e470d0a1a0a" ] || { echo "FAIL: no PNG written"; exit 1; }
    echo "screenshot $(od -An -tu1 -j16 -N8 "$work/editor.png")"
    exit 0
fi
[ "$code" -eq 1 ] && [ "$message" = "vantor-host: the plug-in did not open its editor" ] || {
    echo "FAIL: expected the editor to open or exit 1 saying it did not"
    exit 1
}
