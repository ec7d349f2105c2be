#!/usr/bin/env python3
"""Derives the rational atan of vector_math.h and prints its constants.

atan(z) ~ z P(z^2) / Q(z^2) on |z| <= 1 with P, Q of degree DEGREE and P(0) = Q(0) = 1 (tiny
arguments pass exactly). Above 1, atan x = pi/2 - atan(1/x), and 1/x folds into the same single
division: multiplied through by x^(2 DEGREE), atan(1/x) ~ P*(x^2) / (x Q*(x^2)) with P*, Q* the
coefficients in reverse order. The fit minimises the largest relative error on many points with
Loeb's linearisation and Lawson's reweighting, in 50 digits; the coefficients are then rounded to
double and the rounded function is evaluated in double arithmetic with the C++ order of operations
(Python floats round like the build's plain SSE2 / scalar doubles) and checked against mpmath.
Runs about a quarter of a minute. The fit, the polynomial steps and the sweeps are shared with the
other scripts in coefficient_fitting.py.
"""
import math
import mpmath as mp

from coefficient_fitting import (chebyshev_points, dense, fit_rational, pair, poly3,
                                 powers_of_ten, print_array, worst_relative)

DEGREE = 5
CLAMP = 1e17  # x^2 is limited to CLAMP^2: atan x rounds to pi/2 there, P*(CLAMP^2) is finite
POINTS = 600
ITERATIONS = 40
HALF_PI = 1.5707963267948966


def fit():
    # Fitted in s = z^2 on [0, 1].
    s = chebyshev_points(0, 1, POINTS)
    f = [mp.atan(mp.sqrt(v)) / mp.sqrt(v) for v in s]
    worst, p, q = fit_rational(s, f, DEGREE, DEGREE, ITERATIONS)
    return worst, [float(v) for v in p], [float(v) for v in q]


def plain(t, t2, t4, c):
    """((c0 + c1 t) + t^2 (c2 + c3 t)) + t^4 (c4 + c5 t), as in vector_math.h."""
    return poly3(t, t2, c[0:4]) + t4 * pair(t, c[4], c[5])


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
    grid = dense(0.0, 3.0, 300000)[1:] + powers_of_ten(1.0, -6000, 6000, 20)
    return worst_relative(grid, lambda x: atan(x, p, q), mp.atan)


def main():
    mp.mp.dps = 50
    fitted, p, q = fit()
    worst, where = check(p, q)
    print(f"// z P(z^2) / Q(z^2), P and Q of degree {DEGREE}")
    print(f"// fitted: {float(fitted):.3g} relative; "
          f"rounded, in double: {worst:.3g} (at {where:.6g})")
    print(f"// tiny: {atan(1e-300, p, q)!r}, huge: {atan(1e300, p, q)!r}")
    print_array("kAtanP", p)
    print_array("kAtanQ", q)
    assert not math.isnan(worst)


if __name__ == "__main__":
    main()
