#!/bin/sh
# Makes the Wine prefix of a build tree once: wine_prefix.sh <wine64> <prefix folder>.
# A prefix that is already complete is kept (wineboot takes 20 to 60 s).
set -eu
wine=$1
prefix=$2
if [ -f "$prefix/.vantor-ready" ]; then
    exit 0
fi
rm -rf "$prefix"
mkdir -p "$prefix"
# No Mono or Gecko installers: the tests need neither .NET nor a browser engine.
WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" "$wine" wineboot -i
# wineboot returns before the server has written the registry.
server=$(dirname "$wine")/wineserver
if [ -x "$server" ]; then
    WINEPREFIX=$prefix "$server" -w
fi
touch "$prefix/.vantor-ready"
