#!/usr/bin/env python3
"""Writes p256_signatures.txt: the verification cases every system's signature check must answer
alike (ECDSA P-256 over SHA-256; keys as the 65-byte uncompressed point, signatures as r || s).

Run once from the repository's root; the keys are made afresh and thrown away, so a new run
gives other (equally valid) vectors. Needs openssl and scripts/sign-updater.sh.
    python3 tests/update/vectors/make_p256_vectors.py > tests/update/vectors/p256_signatures.txt
"""
import os
import subprocess
import sys
import tempfile

ORDER = 0xFFFFFFFF00000000FFFFFFFFFFFFFFFFBCE6FAADA7179E84F3B9CAC2FC632551
SIGN = os.path.join(os.path.dirname(__file__), "..", "..", "..", "scripts", "sign-updater.sh")


def make_key(folder, name):
    key = os.path.join(folder, name + ".pem")
    subprocess.run(["openssl", "genpkey", "-algorithm", "EC", "-pkeyopt",
                    "ec_paramgen_curve:P-256", "-out", key], check=True, capture_output=True)
    der = subprocess.run(["openssl", "pkey", "-in", key, "-pubout", "-outform", "DER"],
                         check=True, capture_output=True).stdout
    return key, der[-65:]


def sign(folder, key, message):
    path = os.path.join(folder, "message")
    with open(path, "wb") as out:
        out.write(message)
    subprocess.run([SIGN, key, path, path + ".sig"], check=True)
    with open(path + ".sig", "rb") as signature:
        return signature.read()


def scalars(r, s):
    return r.to_bytes(32, "big") + s.to_bytes(32, "big")


def flipped(data, at):
    return data[:at] + bytes([data[at] ^ 0x01]) + data[at + 1:]


def main():
    with tempfile.TemporaryDirectory() as folder:
        key, point = make_key(folder, "release")
        _, other = make_key(folder, "other")
        message = b"#!/bin/sh\nexit 0\n" + b"p" * 200
        good = sign(folder, key, message)
        empty = sign(folder, key, b"")
    r = int.from_bytes(good[:32], "big")
    s = int.from_bytes(good[32:], "big")
    keys = {"release": point, "other": other,
            "compressed": bytes([2 + (point[64] & 1)]) + point[1:33],
            "bad-prefix": b"\x05" + point[1:], "off-curve": flipped(point, 64)}
    cases = [
        ("signed", "accept", "release", message, good),
        ("signed-empty-message", "accept", "release", b"", empty),
        # The other valid s: both systems' verifiers accept it (signature_check.h).
        ("larger-s", "accept", "release", message, scalars(r, ORDER - s)),
        ("message-bit-flipped", "refuse", "release", flipped(message, 20), good),
        ("message-longer", "refuse", "release", message + b"\n", good),
        ("r-bit-flipped", "refuse", "release", message, flipped(good, 31)),
        ("s-bit-flipped", "refuse", "release", message, flipped(good, 63)),
        ("other-key", "refuse", "other", message, good),
        ("key-compressed", "refuse", "compressed", message, good),
        ("key-bad-prefix", "refuse", "bad-prefix", message, good),
        ("key-off-curve", "refuse", "off-curve", message, good),
        ("r-zero", "refuse", "release", message, scalars(0, s)),
        ("s-zero", "refuse", "release", message, scalars(r, 0)),
        ("r-is-order", "refuse", "release", message, scalars(ORDER, s)),
        ("s-is-order", "refuse", "release", message, scalars(r, ORDER)),
        ("r-all-ones", "refuse", "release", message, scalars(2**256 - 1, s)),
        ("signature-short", "refuse", "release", message, good[:63]),
        ("signature-long", "refuse", "release", message, good + b"\x00"),
        ("signature-empty", "refuse", "release", message, b""),
    ]
    out = sys.stdout
    out.write("# ECDSA P-256 / SHA-256 verification cases, written by make_p256_vectors.py.\n")
    out.write("# key <name> <point hex>\n# case <name> accept|refuse <key> <message hex> "
              "<signature hex>  (\"-\" stands for no bytes)\n")
    for name, data in keys.items():
        out.write(f"key {name} {data.hex()}\n")
    for name, verdict, key_name, data, signature in cases:
        out.write(f"case {name} {verdict} {key_name} {data.hex() or '-'} {signature.hex() or '-'}\n")


if __name__ == "__main__":
    main()
