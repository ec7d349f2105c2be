#!/bin/sh
# with_test_site.sh <python3> <server script> <work folder>
#                   [--tls <openssl> <certificate script> <wine64> <trust program>]
#                   <program> [arguments...]
# Runs a test program (under Wine) while the stand-in HTTP server (tests/support/http) listens on
# 127.0.0.1, serving <work folder>/site and recording into <work folder>/requests. Wine's
# programs share this machine's loopback, so the program reaches the server directly; it finds
# it through VANTOR_TEST_SITE (the address) and the two folders through VANTOR_TEST_SITE_ROOT and
# VANTOR_TEST_SITE_RECORD, named on drive Z:, through which Wine sees the whole file system.
#
# With --tls, three more servers speak HTTPS, serving the same folder, each recording into
# <work folder>/requests-<name> and found through VANTOR_TEST_<NAME>_SITE as https://localhost:
# Wine's WinHTTP (8.0) completes HTTPS with a host name but not with an address, and only when
# the server sends its authority's certificate after its own, so each server sends both.
#   secure    a certificate for localhost by the run's authority, which the trust program puts
#             into the prefix's current-user Root store before the program runs (Wine reads the
#             stores once per process) and takes out again afterwards
#   stranger  a certificate for localhost by an authority that nobody trusts
#   misnamed  a certificate for IP:127.0.0.1 only, by the trusted authority
# Without an openssl command the three are left out and the program's HTTPS cases skip.
#
# The servers are stopped by their process ids when the program ends.
set -eu
python=$1
script=$2
work=$3
shift 3
tls=
if [ "${1:-}" = --tls ]; then
    openssl=$2
    certificates=$3
    wine=$4
    trust=$5
    shift 5
    if [ -x "$openssl" ]; then
        tls=yes
    fi
fi

rm -rf "$work"
mkdir -p "$work/site" "$work/requests"

servers=
trusted=
# shellcheck disable=SC2317 # run by the traps
cleanup() {
    for server in $servers; do
        kill "$server" 2>/dev/null || true
    done
    if [ -n "$trusted" ]; then
        "$wine" "$trust" remove "Z:$trusted" || echo "with_test_site: $trusted stays trusted" >&2
    fi
}
trap cleanup EXIT
# A time-out's signal ends the script through its exit, so the cleanup runs then too.
trap 'exit 1' INT TERM

# start <port file> <record folder> [server arguments...]: the port, once the server listens.
start() {
    port_file=$1
    record=$2
    shift 2
    mkdir -p "$record"
    "$python" "$script" --record "$record" --root "$work/site" --delay 0.3 "$@" >"$port_file" &
    servers="$servers $!"
    tries=0
    while [ ! -s "$port_file" ] && [ "$tries" -lt 100 ]; do
        sleep 0.1
        tries=$((tries + 1))
    done
    port=$(head -n 1 "$port_file")
    case $port in
    '' | *[!0-9]*)
        echo "with_test_site: the server did not start ($port)" >&2
        exit 1
        ;;
    esac
}

start "$work/port" "$work/requests"
VANTOR_TEST_SITE=http://127.0.0.1:$port
export VANTOR_TEST_SITE

if [ -n "$tls" ]; then
    sh "$certificates" "$openssl" "$work/tls" localhost=DNS:localhost loopback=IP:127.0.0.1 \
        >"$work/tls.log" 2>&1
    sh "$certificates" "$openssl" "$work/tls-stranger" localhost=DNS:localhost \
        >>"$work/tls.log" 2>&1
    for name in localhost loopback; do
        cat "$work/tls/$name.pem" "$work/tls/ca.pem" >"$work/tls/$name-chain.pem"
    done
    cat "$work/tls-stranger/localhost.pem" "$work/tls-stranger/ca.pem" \
        >"$work/tls-stranger/localhost-chain.pem"

    "$wine" "$trust" add "Z:$work/tls/ca.pem"
    trusted=$work/tls/ca.pem

    start "$work/port-secure" "$work/requests-secure" \
        --cert "$work/tls/localhost-chain.pem" --key "$work/tls/localhost.key"
    VANTOR_TEST_SECURE_SITE=https://localhost:$port
    start "$work/port-stranger" "$work/requests-stranger" \
        --cert "$work/tls-stranger/localhost-chain.pem" --key "$work/tls-stranger/localhost.key"
    VANTOR_TEST_STRANGER_SITE=https://localhost:$port
    start "$work/port-misnamed" "$work/requests-misnamed" \
        --cert "$work/tls/loopback-chain.pem" --key "$work/tls/loopback.key"
    VANTOR_TEST_MISNAMED_SITE=https://localhost:$port
    export VANTOR_TEST_SECURE_SITE VANTOR_TEST_STRANGER_SITE VANTOR_TEST_MISNAMED_SITE
fi

status=0
VANTOR_TEST_SITE_ROOT=Z:$work/site \
    VANTOR_TEST_SITE_RECORD=Z:$work/requests \
    "$@" || status=$?
exit "$status"
