#!/usr/bin/env python3
"""compare_wavs.py A.wav B.wav LIMIT: exit 0 when both WAV files have the same layout and every
sample pair differs by at most LIMIT; prints the largest difference. Reads the RIFF chunks
itself (16/24/32-bit PCM and 32-bit float), so neither codec under test judges itself."""
import struct
import sys


def read_wav(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[0:4] != b"RIFF" or data[8:12] != b"WAVE":
        sys.exit(f"{path}: not a RIFF WAVE file")
    at, fmt, samples = 12, None, None
    while at + 8 <= len(data):
        tag, size = data[at:at + 4], struct.unpack_from("<I", data, at + 4)[0]
        body = data[at + 8:at + 8 + size]
        if tag == b"fmt ":
            code, channels, rate = struct.unpack_from("<HHI", body, 0)
            bits = struct.unpack_from("<H", body, 14)[0]
            if code == 0xFFFE:
                code = struct.unpack_from("<H", body, 24)[0]
            fmt = (code, channels, rate, bits)
        elif tag == b"data":
            samples = body
        at += 8 + size + (size & 1)
    if fmt is None or samples is None:
        sys.exit(f"{path}: no format or data chunk")
    code, channels, rate, bits = fmt
    width = bits // 8
    count = len(samples) // width
    if code == 3 and bits == 32:
        values = struct.unpack_from(f"<{count}f", samples)
    elif code == 1 and bits in (16, 24, 32):
        full = float(1 << (bits - 1))
        values = [int.from_bytes(samples[i * width:(i + 1) * width], "little", signed=True) / full
                  for i in range(count)]
    else:
        sys.exit(f"{path}: format {code} with {bits} bits")
    return channels, rate, values


def main():
    a, b, limit = sys.argv[1], sys.argv[2], float(sys.argv[3])
    ca, ra, va = read_wav(a)
    cb, rb, vb = read_wav(b)
    if (ca, ra, len(va)) != (cb, rb, len(vb)):
        sys.exit(f"layouts differ: {a} {ca} ch {ra} Hz {len(va)} samples, "
                 f"{b} {cb} ch {rb} Hz {len(vb)} samples")
    worst = max((abs(x - y) for x, y in zip(va, vb)), default=0.0)
    print(f"{a} vs {b}: {len(va)} samples, largest difference {worst:.3g}")
    sys.exit(0 if worst <= limit else 1)


if __name__ == "__main__":
    main()
