#!/usr/bin/env python3
"""Derives the rational atan of vector_math.h and prints its constants.

atan(z) ~ z P(z^2) / Q(z^2) on |z| <= 1 with P, Q of degree DEGREE and P(0) = Q(0) = 1 (tiny
arguments pass exactly). Above 1, atan x = pi/2 - atan(1/x), and 1/x folds into the same single
division: multiplied through by x^(2 DEGREE), atan(1/x) ~ P*(x^2) / (x Q*(x^2)) with P*, Q* the
coefficients in reverse order. The fit minimises the largest relative error on many points with
Loeb's linearisation and Lawson's reweighting, in 50 digits; the coefficients are then rounded to
double and the rounded function is evaluated in double arithmetic with the C++ order of operations
(Python floats round like the build's plain SSE2 / scalar doubles) and checked against mpmath.
Runs about a minute.
"""
import math
import mpmath as mp

DEGREE = 5
CLAMP = 1e17  # x^2 is limited to CLAMP^2: atan x rounds to pi/2 there, P*(CLAMP^2) is finite
POINTS = 600
ITERATIONS = 40
HALF_PI = 1.5707963267948966


def fit():
    # Fitted in s = z^2 on [0, 1], points clustered towards both ends.
    s = [(1 - mp.cos(mp.pi * (i + 0.5) / POINTS)) / 2 for i in range(POINTS)]
    f = [mp.atan(mp.sqrt(v)) / mp.sqrt(v) for v in s]
    n = DEGREE
    unknowns = 2 * n
    weight = [mp.mpf(1)] * POINTS
    q_last = [mp.mpf(1)] * POINTS
    best = None
    for _ in range(ITERATIONS):
        # Rows of P(s) - f Q(s) = 0 with the leading 1s moved right, scaled by 1 / (f Q_last)
        # so that the residual is the relative error.
        rows = [([v**j for j in range(1, n + 1)] + [-fv * v**j for j in range(1, n + 1)],
                 fv - 1, w / (fv * q)) for v, fv, w, q in zip(s, f, weight, q_last)]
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
        q = [mp.mpf(1)] + [x[n + j] for j in range(n)]
        q_last = [mp.polyval(q[::-1], v) for v in s]
        err = [mp.polyval(p[::-1], v) / (qv * fv) - 1 for v, qv, fv in zip(s, q_last, f)]
        worst = max(abs(e) for e in err)
        if best is None or worst < best[0]:
            best = (worst, p, q)
        total = sum(w * abs(e) for w, e in zip(weight, err))
        weight = [w * abs(e) / total * POINTS for w, e in zip(weight, err)]
    worst, p, q = best
    return worst, [float(v) for v in p], [float(v) for v in q]


def pair(t, c0, c1):
    return c0 + t * c1


def plain(t, t2, t4, c):
    """((c0 + c1 t) + t^2 (c2 + c3 t)) + t^4 (c4 + c5 t), as in vector_math.h."""
    return (pair(t, c[0], c[1]) + t2 * pair(t, c[2], c[3])) + t4 * pair(t, c[4], c[5])


def scaled(m, t, t2, t4, c):
    """m times plain(), with m multiplied into the partial sums, as in vector_math.h."""
    return ((m * pair(t, c[0], c[1]) + (m * t2) * pair(t, c[2], c[3]))
            + (m * t4) * pair(t, c[4], c[5]))


def atan(x, p, q):
    """vmath::atan for one lane, operation by operation."""
    a = abs(x)
    t = min(x * x, CLAMP * CLAMP)
    t2 = t * t
    t4 = t2 * t2
    if a > 1.0:
        num, den, base = plain(t, t2, t4, p[::-1]), scaled(a, t, t2, t4, q[::-1]), HALF_PI
    else:
        num, den, base = scaled(-a, t, t2, t4, p), plain(t, t2, t4, q), 0.0
    return math.copysign(base - num / den, x)


def check(p, q):
    mp.mp.dps = 30
    worst = (0.0, 0.0)
    grid = [i / 100000 for i in range(1, 300001)]
    grid += [10.0**(e / 20) for e in range(-6000, 6000)]
    for x in grid:
        e = abs(mp.mpf(atan(x, p, q)) / mp.atan(x) - 1)
        if e > worst[0]:
            worst = (float(e), x)
    return worst


def main():
    mp.mp.dps = 50
    fitted, p, q = fit()
    worst, where = check(p, q)
    print(f"// z P(z^2) / Q(z^2), P and Q of degree {DEGREE}")
    print(f"// fitted: {float(fitted):.3g} relative; "
          f"rounded, in double: {worst:.3g} (at {where:.6g})")
    print(f"// tiny: {atan(1e-300, p, q)!r}, huge: {atan(1e300, p, q)!r}")
    for name, cs in (("kAtanP", p), ("kAtanQ", q)):
        print(f"inline constexpr double {name}[] = {{")
        for v in cs:
            print(f"    {v!r},")
        print("};")
    assert not math.isnan(worst)


if __name__ == "__main__":
    main()
