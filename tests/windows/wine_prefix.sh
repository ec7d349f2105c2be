#!/bin/sh
# Makes the Wine prefix of a build tree once: wine_prefix.sh <wine64> <prefix folder> [unmanaged].
# A prefix that is already complete is kept (wineboot takes 20 to 60 s). With "unmanaged", Wine's
# windows are X windows of their own, placed and focused by Wine: the window tests' Xvfb has no
# window manager, and without one a managed window's focus changes wait for it for seconds.
set -eu
wine=$1
prefix=$2
windows=${3:-managed}
# The marker names the prefix's make-up: a prefix made before the crash debugger was set is
# made anew.
marker=$prefix/.vantor-ready-2
if [ -f "$marker" ]; then
    exit 0
fi
rm -rf "$prefix"
mkdir -p "$prefix"
# No Mono or Gecko installers: the tests need neither .NET nor a browser engine.
WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" "$wine" wineboot -i
# A crashing test ends at once with a backtrace on its output (winedbg --auto) instead of waiting
# for someone at a debugger.
WINEPREFIX=$prefix WINEDEBUG=-all "$wine" reg add \
    'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Auto /t REG_SZ /d 1 /f
# A fresh prefix has no sans-serif face that GDI+ finds, so its generic sans-serif family is
# missing; Wine's own Tahoma (which that family falls back to) goes into the prefix's fonts.
for font in tahoma.ttf tahomabd.ttf; do
    if [ -f "/usr/share/wine/fonts/$font" ]; then
        cp "/usr/share/wine/fonts/$font" "$prefix/drive_c/windows/Fonts/"
    fi
done
if [ "$windows" = unmanaged ]; then
    WINEPREFIX=$prefix WINEDEBUG=-all "$wine" reg add \
        'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f
fi
# wineboot and reg return before the server has written the registry.
server=$(dirname "$wine")/wineserver
if [ -x "$server" ]; then
    WINEPREFIX=$prefix "$server" -w
fi
touch "$marker"
