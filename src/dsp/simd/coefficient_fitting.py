"""What the coefficient scripts beside this file share: the minimax fits in mpmath, the Python
twins of the polynomial steps of vector_math.h, and the sweeps that hold a rounded function
against mpmath. The scripts import it from their own folder, which Python puts on the path of a
script it runs, so they work from any working directory without installing anything.
"""
import mpmath as mp


def chebyshev_points(lo, hi, count):
    """count points on [lo, hi], ascending, clustered towards both ends where the error peaks."""
    return [(lo + hi) / 2 - (hi - lo) / 2 * mp.cos(mp.pi * (i + 0.5) / count)
            for i in range(count)]


def weighted_least_squares(rows, unknowns):
    """x minimising the sum of w (r . x - y)^2 over the rows (r, y, w), by the normal equations
    (the working precision is high enough that their squared condition does not matter)."""
    a = mp.matrix(unknowns, unknowns)
    b = mp.matrix(unknowns, 1)
    for r, y, w in rows:
        for i in range(unknowns):
            b[i] += r[i] * w * y
            for j in range(i, unknowns):
                a[i, j] += r[i] * w * r[j]
    for i in range(unknowns):
        for j in range(i):
            a[i, j] = a[j, i]
    return mp.lu_solve(a, b)


def lawson(count, iterations, solve):
    """Lawson's reweighting towards the least largest error on count points.

    solve(weight) fits with one weight per point and returns (errors, result); each round weighs
    the points by their last error. Returns (largest |error|, result) of the best round, since the
    largest error does not fall in every round."""
    weight = [mp.mpf(1)] * count
    best = None
    for _ in range(iterations):
        err, result = solve(weight)
        worst = max(abs(e) for e in err)
        if best is None or worst < best[0]:
            best = (worst, result)
        total = sum(w * abs(e) for w, e in zip(weight, err))
        weight = [w * abs(e) / total * count for w, e in zip(weight, err)]
    return best


def fit_rational(s, f, p_degree, q_degree, iterations, extra_rows=()):
    """P(s) / Q(s) ~ f with P(0) = Q(0) = 1, minimising the largest relative error on the points s.

    Loeb's linearisation: each point is the row P(s) - f Q(s) = 0 with the leading 1s moved right,
    scaled by 1 / (f Q_last) with the Q of the round before so that its residual is the relative
    error, under Lawson's weights. extra_rows are further rows in the same form (row, target,
    scale), such as one heavy row pinning the value at an end. Returns (largest relative error,
    coefficients of P, coefficients of Q), lowest first, in mpmath numbers."""
    n, m = p_degree, q_degree
    q_last = [mp.mpf(1)] * len(s)

    def solve(weight):
        nonlocal q_last
        rows = [([v**j for j in range(1, n + 1)] + [-fv * v**j for j in range(1, m + 1)],
                 fv - 1, w / (fv * q)) for v, fv, w, q in zip(s, f, weight, q_last)]
        rows += list(extra_rows)
        x = weighted_least_squares([(r, y, w * w) for r, y, w in rows], n + m)
        p = [mp.mpf(1)] + [x[j] for j in range(n)]
        q = [mp.mpf(1)] + [x[n + j] for j in range(m)]
        q_last = [mp.polyval(q[::-1], v) for v in s]
        err = [mp.polyval(p[::-1], v) / (qv * fv) - 1 for v, qv, fv in zip(s, q_last, f)]
        return err, (p, q)

    worst, (p, q) = lawson(len(s), iterations, solve)
    return worst, p, q


# The polynomial steps of vector_math.h on one lane, in its order of operations: Python floats
# round like the build's plain SSE2 / scalar doubles, so the replay gives the C++ result bit for
# bit.

def pair(t, c0, c1):
    return c0 + t * c1


def poly3(x, x2, c):  # poly3 in vector_math.h: (c0 + c1 x) + x^2 (c2 + c3 x)
    return pair(x, c[0], c[1]) + x2 * pair(x, c[2], c[3])


def poly10(x, c):  # poly10 in vector_math.h
    x2 = x * x
    x4 = x2 * x2
    x8 = x4 * x4
    upper = pair(x, c[8], c[9]) + x2 * c[10]
    return (poly3(x, x2, c[0:4]) + x8 * upper) + x4 * poly3(x, x2, c[4:8])


def poly6(x, c):  # poly6 in vector_math.h
    x2 = x * x
    x4 = x2 * x2
    return poly3(x, x2, c[0:4]) + x4 * (pair(x, c[4], c[5]) + x2 * c[6])


def dense(lo, hi, count):
    """count + 1 evenly spaced doubles from lo to hi, both included."""
    return [lo + (hi - lo) * i / count for i in range(count + 1)]


def powers_of_ten(scale, first, last, per_decade):
    """scale 10^(e / per_decade) for e from first up to, not including, last."""
    return [scale * 10.0**(e / per_decade) for e in range(first, last)]


def worst_relative(xs, approx, exact):
    """(largest |approx / exact - 1|, where) over xs, approx in double, exact in mpmath."""
    worst = (0.0, 0.0)
    for x in xs:
        e = abs(mp.mpf(approx(x)) / exact(x) - 1)
        if e > worst[0]:
            worst = (float(e), x)
    return worst


def print_array(name, values):
    """values as a C++ array of doubles, each printed so that it reads back to the same double."""
    print(f"inline constexpr double {name}[] = {{")
    for v in values:
        print(f"    {v!r},")
    print("};")
