#!/bin/sh
# Signs an updater into the detached form the plug-in checks: ECDSA P-256 over SHA-256, written
# as r then s, 32 big-endian bytes each (64 bytes in all), the form Windows' CNG verifies as it
# is. openssl writes the signature in DER; python3 takes r and s out of it.
#
#   scripts/sign-updater.sh release.key VantorUpdater VantorUpdater.sig
set -eu
if [ "$#" -ne 3 ]; then
    echo "usage: $0 PRIVATE_KEY_PEM FILE SIGNATURE_OUT" >&2
    exit 2
fi
openssl dgst -sha256 -sign "$1" -binary "$2" | python3 -c '
import sys
der = sys.stdin.buffer.read()

def length_at(at):
    first = der[at]
    if first < 0x80:
        return first, at + 1
    count = first & 0x7F
    return int.from_bytes(der[at + 1:at + 1 + count], "big"), at + 1 + count

def integer_at(at):
    if der[at] != 0x02:
        sys.exit("not an ECDSA signature")
    size, at = length_at(at + 1)
    value = int.from_bytes(der[at:at + size], "big")
    if value.bit_length() > 256:
        sys.exit("not a P-256 signature")
    return value, at + size

if not der or der[0] != 0x30:
    sys.exit("not an ECDSA signature")
_, at = length_at(1)
r, at = integer_at(at)
s, _ = integer_at(at)
sys.stdout.buffer.write(r.to_bytes(32, "big") + s.to_bytes(32, "big"))
' >"$3.part"
mv "$3.part" "$3"
