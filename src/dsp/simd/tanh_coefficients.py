#!/usr/bin/env python3
"""Derives the rational tanh of vector_math.h and prints its constants.

tanh(u) ~ u P(u^2) / Q(u^2) on |u| <= CLAMP with P(0) = Q(0) = 1 (tiny arguments pass exactly)
and the quotient equal to 1 at CLAMP (so the clamped argument of a large |u| gives 1 exactly).
The fit minimises the largest relative error on many points with Loeb's linearisation and
Lawson's reweighting, in 50 digits; the coefficients are then rounded to double and the rounded
rational is evaluated in double arithmetic with the C++ order of operations (Python floats round
like the build's plain SSE2 / scalar doubles): the clamp moves by a few 1e-9 to where it gives
exactly 1, and the result is checked against mpmath. Runs about half a minute. The fit, the
polynomial steps and the sweeps are shared with the other scripts in coefficient_fitting.py.
"""
import math
import mpmath as mp

from coefficient_fitting import (chebyshev_points, dense, fit_rational, pair, poly3,
                                 powers_of_ten, print_array, worst_relative)

P_DEGREE = 8
Q_DEGREE = 7
CLAMP = 15.65  # 1 - tanh(CLAMP) = 5e-14: beyond, 1 is close enough
POINTS = 800
ITERATIONS = 40


def fit():
    c2 = mp.mpf(CLAMP) ** 2
    # Fitted in s = u^2 / CLAMP^2 on [0, 1]; one heavy row for P(1) / Q(1) = 1 / CLAMP.
    s = chebyshev_points(0, 1, POINTS)
    f = [mp.tanh(mp.sqrt(v * c2)) / mp.sqrt(v * c2) for v in s]
    end = 1 / mp.mpf(CLAMP)
    at_clamp = ([mp.mpf(1)] * P_DEGREE + [-end] * Q_DEGREE, end - 1, mp.mpf(10)**8)
    worst, p, q = fit_rational(s, f, P_DEGREE, Q_DEGREE, ITERATIONS, [at_clamp])
    # Back from s to u^2.
    return (worst, [float(v / c2**j) for j, v in enumerate(p)],
            [float(v / c2**j) for j, v in enumerate(q)])


def tanh_over(x, d, p, q, clamp):
    """vmath::tanhOver for one lane, operation by operation."""
    u = min(max(x, -clamp), clamp)
    t = min(x * x, clamp * clamp)
    t2 = t * t
    t4 = t2 * t2
    upper = pair(t, p[4], p[5]) + t2 * (pair(t, p[6], p[7]) + t2 * p[8])
    num = u * poly3(t, t2, p[0:4]) + (u * t4) * upper
    den = d * poly3(t, t2, q[0:4]) + (d * t4) * poly3(t, t2, q[4:8])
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
    grid = dense(0.0, clamp * 1.1, 200000)[1:] + powers_of_ten(1.0, -6000, 0, 20)
    return worst_relative(grid, lambda x: tanh_over(x, 1.0, p, q, clamp), mp.tanh)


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
    print_array("kTanhP", p)
    print_array("kTanhQ", q)
    assert not math.isnan(worst)


if __name__ == "__main__":
    main()
