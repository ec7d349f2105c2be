#!/usr/bin/env python3
"""Derives the polynomials of exp, sinCosQuarter (vector_math.h) and twoAtanh (lane_math.h).

Each is fitted for the least largest relative error on its reduced range, with the constant term
fixed (1, or 2 for 2 atanh) so that the smallest arguments pass exactly:
  exp:      e^r ~ P(r), degree 10, |r| <= ln2 / 2 (a little more for the rounding of n)
  twoAtanh: 2 atanh(s) ~ s A(s^2), A of degree 10, |s| <= 1/3
  sin, cos: sin z ~ z S(z^2), cos z ~ C(z^2), S and C of degree 6, |z| <= pi/4
The fit is Lawson's reweighted least squares on many points in 40 digits. The coefficients are
then rounded to double and the functions replayed in double arithmetic with the C++ order of
operations (Python floats round like the build's plain SSE2 / scalar doubles), reduction
included, and checked against mpmath. Runs a little over a minute. The least squares, the
reweighting, the polynomial steps and the sweeps are shared with the other scripts in
coefficient_fitting.py.
"""
import math
import mpmath as mp

from coefficient_fitting import (chebyshev_points, dense, lawson, poly6, poly10, powers_of_ten,
                                 print_array, weighted_least_squares, worst_relative)

POINTS = 600
ITERATIONS = 60
EXP_DEGREE = 10
EXP_RANGE = 0.3466  # ln2 / 2 = 0.34657...
ATANH_DEGREE = 10
SINCOS_DEGREE = 6


def fit(f, lo, hi, degree, c0):
    """c1..c_degree of c0 + c1 t + ... minimising max |P(t) / f(t) - 1| on [lo, hi]."""
    lo, hi = mp.mpf(lo), mp.mpf(hi)
    scale = max(abs(lo), abs(hi))  # fitted in t / scale, which keeps the system well conditioned
    ts = chebyshev_points(lo, hi, POINTS)
    fs = [f(t) for t in ts]

    def solve(weight):
        # Rows of the relative error P(t) / f(t) - 1 with the fixed c0 moved right.
        rows = [([(t / scale)**j / fv for j in range(1, degree + 1)], 1 - c0 / fv, w)
                for t, fv, w in zip(ts, fs, weight)]
        x = weighted_least_squares(rows, degree)
        c = [mp.mpf(c0)] + [x[j - 1] / scale**j for j in range(1, degree + 1)]
        return [mp.polyval(c[::-1], t) / fv - 1 for t, fv in zip(ts, fs)], c

    worst, c = lawson(POINTS, ITERATIONS, solve)
    return float(worst), [float(v) for v in c]


LN2_HI = 6.93147180369123816490e-01
LN2_LO = 1.90821492927058770002e-10
LOG2E = 1.4426950408889634074
ROUND_SHIFT = 6755399441055744.0  # 1.5 * 2^52


def exp(x, p):
    """vmath::exp for one lane, operation by operation."""
    xc = min(max(x, -708.0), 709.0)
    shifted = xc * LOG2E + ROUND_SHIFT
    n = shifted - ROUND_SHIFT
    r = (xc - n * LN2_HI) - n * LN2_LO
    return 0.0 if x < -708.0 else poly10(r, p) * math.ldexp(1.0, int(n))


def two_atanh(s, a):
    """twoAtanh for one lane."""
    return s * poly10(s * s, a)


def sin_cos(z, sc, cc):
    """vmath::sinCosQuarter for one lane."""
    w = z * z
    return z * poly6(w, sc), poly6(w, cc)


def tiny(hi):
    """Ever smaller arguments below hi, down to about 1e-300 hi."""
    return powers_of_ten(hi, -2999, 0, 10)


def main():
    mp.mp.dps = 40
    r = mp.mpf(EXP_RANGE)
    third = mp.mpf(1) / 3
    quarter = mp.pi / 4
    # The quotients below are undefined at 0 itself, where no fitting point lies.
    fits = {
        "kExpP": fit(mp.exp, -r, r, EXP_DEGREE, 1),
        "kTwoAtanhP": fit(lambda z: 2 * mp.atanh(mp.sqrt(z)) / mp.sqrt(z), 0, third**2,
                          ATANH_DEGREE, 2),
        "kSinP": fit(lambda w: mp.sin(mp.sqrt(w)) / mp.sqrt(w), 0, quarter**2, SINCOS_DEGREE, 1),
        "kCosP": fit(lambda w: mp.cos(mp.sqrt(w)), 0, quarter**2, SINCOS_DEGREE, 1),
    }
    p, a, sc, cc = (fits[n][1] for n in ("kExpP", "kTwoAtanhP", "kSinP", "kCosP"))
    mp.mp.dps = 30
    checks = {
        "kExpP": worst_relative(
            dense(-1.0, 1.0, 200000) + dense(-708.0, 709.0, 200000) + tiny(1e-3),
            lambda x: exp(x, p), mp.exp),
        "kTwoAtanhP": worst_relative(dense(1e-9, 1 / 3, 200000) + tiny(1 / 3),
                                     lambda s: two_atanh(s, a), lambda s: 2 * mp.atanh(s)),
        "kSinP": worst_relative(dense(1e-9, math.pi / 4, 200000) + tiny(math.pi / 4),
                                lambda z: sin_cos(z, sc, cc)[0], mp.sin),
        "kCosP": worst_relative(dense(0.0, math.pi / 4, 200000) + tiny(math.pi / 4),
                                lambda z: sin_cos(z, sc, cc)[1], mp.cos),
    }
    for name, (fitted, cs) in fits.items():
        worst, where = checks[name]
        print(f"// {name}: degree {len(cs) - 1}, fitted {fitted:.3g} relative; "
              f"rounded, in double: {worst:.3g} (at {where:.6g})")
        print_array(name, cs)
        assert not math.isnan(worst)
    print(f"// exp(0) {exp(0.0, p)!r}, exp(1) {exp(1.0, p)!r}, exp(-708) {exp(-708.0, p)!r}, "
          f"exp(709) {exp(709.0, p)!r}")


if __name__ == "__main__":
    main()
