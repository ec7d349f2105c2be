#!/bin/sh
# with_test_site.sh <python3> <server script> <work folder> <program> [arguments...]
# Runs a test program (under Wine) while the stand-in HTTP server (tests/support/http) listens on
# 127.0.0.1, serving <work folder>/site and recording into <work folder>/requests. Wine's
# programs share this machine's loopback, so the program reaches the server directly; it finds
# it through VANTOR_TEST_SITE (the address) and the two folders through VANTOR_TEST_SITE_ROOT and
# VANTOR_TEST_SITE_RECORD, named on drive Z:, through which Wine sees the whole file system. The
# server is stopped by its process id when the program ends.
set -eu
python=$1
script=$2
work=$3
shift 3
rm -rf "$work"
mkdir -p "$work/site" "$work/requests"
"$python" "$script" --record "$work/requests" --root "$work/site" --delay 0.3 >"$work/port" &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
tries=0
while [ ! -s "$work/port" ] && [ "$tries" -lt 100 ]; do
    sleep 0.1
    tries=$((tries + 1))
done
port=$(head -n 1 "$work/port")
case $port in
'' | *[!0-9]*)
    echo "with_test_site: the server did not start ($port)" >&2
    exit 1
    ;;
esac
VANTOR_TEST_SITE=http://127.0.0.1:$port \
    VANTOR_TEST_SITE_ROOT=Z:$work/site \
    VANTOR_TEST_SITE_RECORD=Z:$work/requests \
    "$@"
