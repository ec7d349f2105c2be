#!/usr/bin/env python3
"""Prints the expected-value table of transfer_curve_test.cpp.

The curves are evaluated here in double precision straight from their formulas, apart from the
C++ code, so the test compares two independent evaluations (tolerance covers float rounding).
"""
import math
import struct


def f32(v):  # the float the C++ literal stores
    return struct.unpack("f", struct.pack("f", v))[0]


def clamp(v, a):
    return max(-a, min(a, v))


def clamp01(v):
    return max(0.0, min(1.0, v))


def rnd(v):  # half away from zero
    return math.copysign(math.floor(abs(v) + 0.5), v)


def curve(engine, x, drive, bias):
    drive = min(drive, 1.0)
    if drive <= 0.001:
        return x
    bc = clamp01(bias)
    e = (bc - 0.5) * 0.45
    h = 11 * drive + 1
    l = h * x + e
    n = min(max(engine, 0), 15)
    sgn = lambda u: 1.0 if u >= 0 else -1.0
    if n == 0:
        return clamp(1.05 * math.tanh(0.85 * l) / math.tanh(0.85 * max(0.35 * h + 1, 1)), 1.2)
    if n == 1:
        f = lambda u: math.tanh(1.15 * u) if u >= 0 else u / (1 + 0.55 * abs(u))
        return clamp(0.92 * (f(l) - f(e)), 1.2)
    if n == 2:
        return clamp((14 * drive + 1) * x + 0.7 * e, 1)
    if n == 3:
        u = 1.25 * l
        if u >= 0:
            return clamp(0.63661975 * math.atan(2.1 * u), 1.1)
        return clamp(math.atan(1.45 * u) * 0.63661975 * 0.86, 1.1)
    if n == 4:
        d = clamp((1.6 * drive + 1) * x + 0.6 * e, 3.5)
        return clamp(0.78 * math.sin(d * (4.2 * drive + 1)) + 0.25 * math.tanh(0.6 * d), 1.2)
    if n == 5:
        c = 0.75 * drive + 0.25
        return clamp(math.tanh(((1.2 * abs(l) - 0.25 * l) * c + (1 - c) * l) * 0.9), 1.1)
    if n == 6:
        L = 2 ** max(15 - 13.5 * drive, 2)
        F = clamp((2.5 * drive + 1) * x + 0.4 * e, 1.25)
        return clamp(rnd(F * L) / L, 1.2)
    if n == 7:
        m = (8 * drive + 1) * x + 0.35 * e
        return clamp(math.tanh((1.1 if m >= 0 else 0.92) * m), 1.05)
    if n == 8:
        D = (6.5 * drive + 1) * x * (0.65 * drive + 1)
        ep = 0.4 * e
        return clamp(math.tanh(D + ep) - math.tanh(ep), 1.1)
    if n == 9:
        D = (12 * drive + 1) * x + 0.55 * e
        return clamp(0.65 * math.atan(2.4 * D), 1.1) if D >= 0 else clamp(math.tanh(1.4 * D), 1.1)
    if n == 10:
        D = (6 * drive + 1) * x
        E = D * D * (0.14 * drive) + D
        ep = 0.3 * e
        return clamp(math.tanh(E + ep) - math.tanh(ep), 1.1)
    if n == 11:
        r = (9.5 * drive + 1) * x + 0.5 * e
        return clamp(math.sin((2 * drive + 2.6) * r) * 0.32 * drive + math.tanh(1.4 * r), 1.15)
    if n == 12:
        a = ((0.9 * abs(x) + 1) * ((1.8 * drive + 1) * x) + 0.5 * e) * (4.5 * drive + 1) * 0.65
        return clamp(0.85 * math.sin(a) + 0.25 * math.tanh((2 * drive + 1) * x), 1.15)
    if n == 13:
        u = clamp((0.9 * drive + 1) * x, 1)
        T2 = 2 * u * u - 1
        T3 = 4 * u ** 3 - 3 * u
        T4 = 8 * u ** 4 - 8 * u * u + 1
        T5 = 16 * u ** 5 - 20 * u ** 3 + 5 * u
        wEven = clamp01(1 - bias)
        wOdd = clamp01(bias)
        v = u + drive * wEven * (0.28 * (T2 + 1) + 0.14 * (T4 - 1)) + drive * wOdd * (0.38 * T3 + 0.18 * T5)
        return clamp(math.tanh(0.95 * v), 1.15)
    if n == 14:
        z = 0.2 * drive + 0.03
        q = 0.0 if abs(x) <= z else (abs(x) - z) * sgn(x) / max(1 - z, 0.2)
        return clamp(0.63661975 * math.atan(((8 * drive + 1.5) * q + 0.25 * e) * 1.4), 1.1)
    return clamp(math.tanh(math.sin((3 * e + 4) * x) * 0.28 * drive + (7.5 * drive + 1) * x), 1.15)


def literal(v):
    text = f"{v:.9g}"
    if "." not in text and "e" not in text:
        text += ".0"
    return text + "f"


XS = [-0.9, -0.3, 0.05, 0.4, 1.0]
SETTINGS = [(0.5, 0.5), (1.0, 0.8), (0.2, 0.1)]

if __name__ == "__main__":
    for engine in range(16):
        for drive, bias in SETTINGS:
            for x in XS:
                print(f"    {{{engine}, {x}f, {drive}f, {bias}f, {literal(curve(engine, f32(x), f32(drive), f32(bias)))}}},")
