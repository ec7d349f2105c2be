#!/usr/bin/env python3
"""Derives the rational tanh of vector_math.h and prints its constants.

tanh(u) ~ u P(u^2) / Q(u^2) on |u| <= CLAMP with P(0) = Q(0) = 1 (tiny arguments pass exactly)
and the quotient equal to 1 at CLAMP (so the clamped argument of a large |u| gives 1 exactly).
The fit minimises the largest relative error on many points with Loeb's linearisation and
Lawson's reweighting, in 50 digits; the coefficients are then rounded to double and the rounded
rational is evaluated in double arithmetic with the C++ order of operations (Python floats round
like the build's plain SSE2 / scalar doubles): the clamp moves by a few 1e-9 to where it gives
exactly 1, and the result is checked against mpmath. Runs about half a minute.
"""
import math
import mpmath as mp

P_DEGREE = 8
Q_DEGREE = 7
CLAMP = 15.65  # 1 - tanh(CLAMP) = 5e-14: beyond, 1 is close enough
POINTS = 800
ITERATIONS = 40


def fit():
    c2 = mp.mpf(CLAMP) ** 2
    # Fitted in s = u^2 / CLAMP^2 on [0, 1], points clustered towards both ends.
    s = [(1 - mp.cos(mp.pi * (i + 0.5) / POINTS)) / 2 for i in range(POINTS)]
    f = [mp.tanh(mp.sqrt(v * c2)) / mp.sqrt(v * c2) for v in s]
    n, m = P_DEGREE, Q_DEGREE
    unknowns = n + m
    weight = [mp.mpf(1)] * POINTS
    q_last = [mp.mpf(1)] * POINTS
    best = None
    for _ in range(ITERATIONS):
        # Rows of P(s) - f Q(s) = 0 with the leading 1s moved right, scaled by 1 / (f Q_last)
        # so that the residual is the relative error; one heavy row for P(1) / Q(1) = 1 / CLAMP.
        rows = [([v**j for j in range(1, n + 1)] + [-fv * v**j for j in range(1, m + 1)],
                 fv - 1, w / (fv * q)) for v, fv, w, q in zip(s, f, weight, q_last)]
        end = 1 / mp.mpf(CLAMP)
        rows.append(([mp.mpf(1)] * n + [-end] * m, end - 1, mp.mpf(10)**8))
        a = mp.matrix(unknowns, unknowns)
        b = mp.matrix(unknowns, 1)
        for r, y, w in rows:
            w2 = w * w
            for i in range(unknowns):
                b[i] += r[i] * w2 * y
                for j in range(i, unknowns):
                    a[i, j] += r[i] * w2 * r[j]
        for i in range(unknowns):
            for j in range(i):
                a[i, j] = a[j, i]
        x = mp.lu_solve(a, b)
        p = [mp.mpf(1)] + [x[j] for j in range(n)]
        q = [mp.mpf(1)] + [x[n + j] for j in range(m)]
        q_last = [mp.polyval(q[::-1], v) for v in s]
        err = [mp.polyval(p[::-1], v) / (qv * fv) - 1 for v, qv, fv in zip(s, q_last, f)]
        worst = max(abs(e) for e in err)
        if best is None or worst < best[0]:
            best = (worst, p, q)
        total = sum(w * abs(e) for w, e in zip(weight, err))
        weight = [w * abs(e) / total * POINTS for w, e in zip(weight, err)]
    worst, p, q = best
    # Back from s to u^2.
    return (worst, [float(v / c2**j) for j, v in enumerate(p)],
            [float(v / c2**j) for j, v in enumerate(q)])


def pair(t, c0, c1):
    return c0 + t * c1


def quad(t, t2, c):  # (c0 + c1 t) + t^2 (c2 + c3 t), as poly3 in vector_math.h
    return pair(t, c[0], c[1]) + t2 * pair(t, c[2], c[3])


def tanh_over(x, d, p, q, clamp):
    """vmath::tanhOver for one lane, operation by operation."""
    u = min(max(x, -clamp), clamp)
    t = min(x * x, clamp * clamp)
    t2 = t * t
    t4 = t2 * t2
    upper = pair(t, p[4], p[5]) + t2 * (pair(t, p[6], p[7]) + t2 * p[8])
    num = u * quad(t, t2, p[0:4]) + (u * t4) * upper
    den = d * quad(t, t2, q[0:4]) + (d * t4) * quad(t, t2, q[4:8])
    return num / den


def clamp_at_one(p, q):
    """The double nearest CLAMP, in steps of 1e-9, at which the rounded rational gives 1."""
    for i in range(100000):
        for c in (CLAMP + i * 1e-9, CLAMP - i * 1e-9):
            if tanh_over(c, 1.0, p, q, c) == 1.0:
                return c
    raise RuntimeError("no clamp nearby reaches 1")


def check(p, q, clamp):
    mp.mp.dps = 30
    worst = (0.0, 0.0)
    grid = [clamp * 1.1 * i / 200000 for i in range(1, 200001)]
    grid += [10.0**(e / 20) for e in range(-6000, 0)]
    for x in grid:
        e = abs(mp.mpf(tanh_over(x, 1.0, p, q, clamp)) / mp.tanh(x) - 1)
        if e > worst[0]:
            worst = (float(e), x)
    return worst


def main():
    mp.mp.dps = 50
    fitted, p, q = fit()
    clamp = clamp_at_one(p, q)
    worst, where = check(p, q, clamp)
    print(f"// u P(u^2) / Q(u^2), P of degree {P_DEGREE}, Q of degree {Q_DEGREE}")
    print(f"// fitted: {float(fitted):.3g} relative; "
          f"rounded, in double: {worst:.3g} (at {where:.6g})")
    print(f"// tiny: {tanh_over(1e-300, 1.0, p, q, clamp)!r}")
    print(f"inline constexpr double kTanhClamp = {clamp!r};")
    for name, cs in (("kTanhP", p), ("kTanhQ", q)):
        print(f"inline constexpr double {name}[] = {{")
        for v in cs:
            print(f"    {v!r},")
        print("};")
    assert not math.isnan(worst)


if __name__ == "__main__":
    main()
