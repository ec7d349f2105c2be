#pragma once
// Double-precision exp, ln, ln cosh, tanh, tan and atan for both channels at once. Each is accurate
// to a few units in the last place of a double (tanh to about 5e-14, atan to about 5e-15, enough
// for their uses), so results match the standard library far below the 1e-6 the processor is held
// to, while costing about one scalar call for two lanes. tanh and atan are fitted rationals, exp
// and sin / cos fitted polynomials (tanh_coefficients.py, atan_coefficients.py,
// series_coefficients.py), ln the exact Taylor series after range reduction; evaluation is split
// (Estrin) to keep the latency short inside feedback loops.

#include "dsp/simd/simd_pair.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace vantor::dsp::vmath {

inline constexpr double kLn2Hi = 6.93147180369123816490e-01; // 32 bits: k * kLn2Hi is exact
inline constexpr double kLn2Lo = 1.90821492927058770002e-10;
inline constexpr double kLog2e = 1.4426950408889634074;
inline constexpr double kPi = std::numbers::pi; // the one pi of the signal path
inline constexpr double kHalfPi = 1.5707963267948966;
inline constexpr double kQuarterPi = 0.7853981633974483;

inline DoublePair k(double c) noexcept {
    return DoublePair::all(c);
}

// c0 + c1 x + c2 x^2 + c3 x^3 (Estrin's split).
inline DoublePair poly3(DoublePair x, DoublePair x2, double c0, double c1, double c2,
                        double c3) noexcept {
    return (k(c0) + x * k(c1)) + x2 * (k(c2) + x * k(c3));
}

// c0 + c1 x + ... + c10 x^10 from x, x^2, x^4 and x^8: the highest terms wait for x^8 while the
// middle ones are still being formed, one level shallower than splitting in halves.
inline DoublePair poly10(DoublePair x, DoublePair x2, DoublePair x4, DoublePair x8,
                         const double* c) noexcept {
    const DoublePair upper = (k(c[8]) + x * k(c[9])) + x2 * k(c[10]);
    return (poly3(x, x2, c[0], c[1], c[2], c[3]) + x8 * upper) +
           x4 * poly3(x, x2, c[4], c[5], c[6], c[7]);
}

// c0 + c1 x + ... + c6 x^6 from x, x^2 and x^4.
inline DoublePair poly6(DoublePair x, DoublePair x2, DoublePair x4, const double* c) noexcept {
    return poly3(x, x2, c[0], c[1], c[2], c[3]) + x4 * ((k(c[4]) + x * k(c[5])) + x2 * k(c[6]));
}

// e^r for |r| <= 0.3466 (ln2 / 2 and the rounding of n): a polynomial of degree 10 fitted for
// the least largest relative error (series_coefficients.py derives and checks it), about 6e-16
// in double.
inline constexpr double kExpP[] = {1.0,
                                   1.0000000000000056,
                                   0.4999999999999798,
                                   0.16666666666564578,
                                   0.041666666668203914,
                                   0.008333333382963702,
                                   0.001388888852886773,
                                   0.00019841173059253242,
                                   2.480190040462697e-05,
                                   2.763919925660125e-06,
                                   2.749196557440489e-07};

inline DoublePair expReduced(DoublePair r) noexcept {
    const DoublePair r2 = r * r;
    const DoublePair r4 = r2 * r2;
    return poly10(r, r2, r4, r4 * r4, kExpP);
}

// x = n ln2 + r with n the nearest integer to x / ln2 (ties to even): adding 1.5 * 2^52 rounds
// x / ln2 to an integer in the low bits, with no conversion to wait for.
struct Reduced {
    DoublePair r;
    DoublePair scale; // 2^n
};

inline constexpr double kRoundShift = 6755399441055744.0; // 1.5 * 2^52

// 2^n from x / ln2 + kRoundShift, whose low bits hold n in two's complement: n + 1023, within
// [2, 2046] for the clamped range, shifted into the exponent field.
#if VANTOR_SIMD_SSE2
inline DoublePair exp2Shifted(DoublePair shifted) noexcept {
    const __m128i biased = _mm_add_epi64(_mm_castpd_si128(shifted.v), _mm_set1_epi64x(1023));
    return {_mm_castsi128_pd(_mm_slli_epi64(biased, 52))};
}
#else
inline double exp2Shifted(double shifted) noexcept {
    return std::bit_cast<double>((std::bit_cast<std::uint64_t>(shifted) + 1023u) << 52);
}
inline DoublePair exp2Shifted(DoublePair shifted) noexcept {
    return DoublePair::of(exp2Shifted(shifted.left()), exp2Shifted(shifted.right()));
}
#endif

inline Reduced reduce(DoublePair x) noexcept {
    const DoublePair xc = clampTo(x, k(-708.0), k(709.0));
    const DoublePair shifted = xc * k(kLog2e) + k(kRoundShift);
    const DoublePair nd = shifted - k(kRoundShift);
    return {(xc - nd * k(kLn2Hi)) - nd * k(kLn2Lo), exp2Shifted(shifted)};
}

// e^x; arguments below -708 give 0 (the standard library would return a subnormal), above 709
// they are limited to e^709.
inline DoublePair exp(DoublePair x) noexcept {
    const Reduced q = reduce(x);
    return select(x < k(-708.0), DoublePair::zero(), expReduced(q.r) * q.scale);
}

// ln w for w in (0.5, 1], the range ln cosh needs: ln w = 2 atanh(s), s = (m-1)/(m+1), with m
// scaled into [sqrt(1/2), sqrt(2)] so that |s| <= 0.1716 and ten terms reach 2e-17.
inline DoublePair logHalfToOne(DoublePair w) noexcept {
    constexpr double kSqrtHalf = 0.70710678118654752440;
    const PairMask low = w < k(kSqrtHalf);
    const DoublePair m = select(low, w * k(2.0), w);
    const DoublePair f = m - k(1.0);
    const DoublePair s = f / (k(2.0) + f);
    const DoublePair z = s * s;
    const DoublePair z2 = z * z;
    const DoublePair z4 = z2 * z2;
    const DoublePair z8 = z4 * z4;
    const DoublePair a0 = poly3(z, z2, 1.0 / 3.0, 1.0 / 5.0, 1.0 / 7.0, 1.0 / 9.0);
    const DoublePair a1 = poly3(z, z2, 1.0 / 11.0, 1.0 / 13.0, 1.0 / 15.0, 1.0 / 17.0);
    const DoublePair a2 = k(1.0 / 19.0) + z * k(1.0 / 21.0);
    const DoublePair series = z * ((a0 + z4 * a1) + z8 * a2);
    const DoublePair lnM = (s + s) + (s + s) * series;
    const DoublePair e = select(low, k(-1.0), DoublePair::zero());
    return e * k(kLn2Hi) + (e * k(kLn2Lo) + lnM);
}

// ln x for positive normal x: x = m 2^e with m in [0.5, 1) (frexp is exact), then ln m as above.
inline DoublePair log(DoublePair x) noexcept {
    int el = 0;
    int er = 0;
    const double ml = std::frexp(x.left(), &el);
    const double mr = std::frexp(x.right(), &er);
    const DoublePair e = DoublePair::of(el, er);
    return e * k(kLn2Hi) + (e * k(kLn2Lo) + logHalfToOne(DoublePair::of(ml, mr)));
}

// ln cosh u = |u| + ln((exp(-2|u|) + 1) / 2), the antiderivative of tanh, without overflow.
inline DoublePair lnCosh(DoublePair u) noexcept {
    const DoublePair a = abs(u);
    const DoublePair e = exp(k(-2.0) * a);
    return a + logHalfToOne((e + k(1.0)) * k(0.5));
}

// tanh(x) / d with one division: x P(x^2) / (d Q(x^2)), a rational fitted for the least largest
// relative error on |x| <= kTanhClamp (tanh_coefficients.py derives and checks it). It reaches 1
// exactly at the clamp, beyond which tanh differs from 1 by less than its error. Filter feedback
// waits for each result, so u and d are multiplied into partial sums rather than into the totals,
// which would add a step to the chain.
inline constexpr double kTanhClamp = 15.649999999;
inline constexpr double kTanhP[] = {1.0,
                                    0.1486687366033909,
                                    0.005509645671439702,
                                    7.649942363635886e-05,
                                    4.488770350545561e-07,
                                    1.0921087491315647e-09,
                                    9.222268947272764e-13,
                                    1.3813823801807428e-16,
                                    -8.411715370090803e-21};
inline constexpr double kTanhQ[] = {1.0,
                                    0.4820020699365543,
                                    0.032843668984030926,
                                    0.0007257003946554679,
                                    6.5147316635477676e-06,
                                    2.4872615892371392e-08,
                                    3.69926855569904e-11,
                                    1.545722185613119e-14};

inline DoublePair tanhOver(DoublePair x, DoublePair d) noexcept {
    // The clamps keep the sign of -0 and let NaN through; t does not wait for u.
    const DoublePair u = clampTo(x, k(-kTanhClamp), k(kTanhClamp));
    const DoublePair t = minOf(x * x, k(kTanhClamp * kTanhClamp));
    const DoublePair t2 = t * t;
    const DoublePair t4 = t2 * t2;
    const double* p = kTanhP;
    const double* q = kTanhQ;
    // p[8] < 0 joins the upper sum, where it cannot turn the sign of a zero numerator.
    const DoublePair upper =
        (k(p[4]) + t * k(p[5])) + t2 * ((k(p[6]) + t * k(p[7])) + t2 * k(p[8]));
    const DoublePair num = u * poly3(t, t2, p[0], p[1], p[2], p[3]) + (u * t4) * upper;
    const DoublePair den =
        d * poly3(t, t2, q[0], q[1], q[2], q[3]) + (d * t4) * poly3(t, t2, q[4], q[5], q[6], q[7]);
    return num / den;
}

// tanh to about 5e-14 relative: odd, exact for tiny x, +-1 for large or infinite x, NaN stays NaN.
inline DoublePair tanh(DoublePair x) noexcept {
    return tanhOver(x, k(1.0));
}

// sin z = z S(z^2) and cos z = C(z^2) for |z| <= pi/4, S and C of degree 6 fitted for the least
// largest relative error, about 3e-16 in double (series_coefficients.py).
inline constexpr double kSinP[] = {1.0,
                                   -0.1666666666666663,
                                   0.008333333333322118,
                                   -0.000198412698295893,
                                   2.755731362131486e-06,
                                   -2.5050747753111462e-08,
                                   1.58962296511551e-10};
inline constexpr double kCosP[] = {1.0,
                                   -0.4999999999999941,
                                   0.04166666666648784,
                                   -0.0013888888870591427,
                                   2.4801578649273366e-05,
                                   -2.7555242398418844e-07,
                                   2.0630635859155114e-09};

inline void sinCosQuarter(DoublePair z, DoublePair& s, DoublePair& c) noexcept {
    const DoublePair w = z * z;
    const DoublePair w2 = w * w;
    const DoublePair w4 = w2 * w2;
    s = z * poly6(w, w2, w4, kSinP);
    c = poly6(w, w2, w4, kCosP);
}

// tan for |x| < pi/2 (the filters use 0 < x < 0.42 pi). Above pi/4 in magnitude,
// tan x = -cos(x -+ pi/2) / sin(x -+ pi/2), with pi/2 subtracted in three parts.
inline DoublePair tan(DoublePair x) noexcept {
    constexpr double kHalfPi1 = 1.5707963109016418457031250; // 2 * 7.853981554508209228515625E-1
    constexpr double kHalfPi2 = 1.589325471229585673428e-8;
    constexpr double kHalfPi3 = 6.123233995736765886e-17;
    const PairMask far = abs(x) > k(kQuarterPi);
    const DoublePair shift =
        select(far, select(x < DoublePair::zero(), k(-1.0), k(1.0)), DoublePair::zero());
    const DoublePair z = ((x - shift * k(kHalfPi1)) - shift * k(kHalfPi2)) - shift * k(kHalfPi3);
    DoublePair s;
    DoublePair c;
    sinCosQuarter(z, s, c);
    return select(far, -c / s, s / c);
}

// atan x = x P(x^2) / Q(x^2) for |x| <= 1, and pi/2 - atan(1/x) above, where 1/x is folded into
// the one division: atan(1/x) = P*(x^2) / (x Q*(x^2)) with P*, Q* the coefficients reversed. P and
// Q are fitted for the least largest relative error (atan_coefficients.py derives and checks
// them). Both ranges are evaluated and selected, which costs fewer operations than selecting
// every coefficient. x^2 is limited to kAtanClamp^2 so that P* stays finite; atan rounds to pi/2
// long before.
inline constexpr double kAtanClamp = 1e17;
inline constexpr double kAtanP[] = {1.0,
                                    2.0475485375640106,
                                    1.4077669673096973,
                                    0.373023366111883,
                                    0.031884366889273215,
                                    0.0003873670934681295};
inline constexpr double kAtanQ[] = {1.0,
                                    2.3808818708965283,
                                    2.0013942576608335,
                                    0.7068355528098554,
                                    0.09623225075356907,
                                    0.003377701683985385};

// c[0] + c[1] t + ... + c[5] t^5, or with the coefficients reversed.
inline DoublePair atanPoly(DoublePair t, DoublePair t2, DoublePair t4, const double* c,
                           bool reversed) noexcept {
    const auto at = [&](int j) {
        return k(reversed ? c[5 - j] : c[j]);
    };
    return ((at(0) + t * at(1)) + t2 * (at(2) + t * at(3))) + t4 * (at(4) + t * at(5));
}

// m times atanPoly, with m multiplied into the partial sums so that it adds no step to the chain.
inline DoublePair atanPolyTimes(DoublePair m, DoublePair t, DoublePair t2, DoublePair t4,
                                const double* c, bool reversed) noexcept {
    const auto at = [&](int j) {
        return k(reversed ? c[5 - j] : c[j]);
    };
    return (m * (at(0) + t * at(1)) + (m * t2) * (at(2) + t * at(3))) +
           (m * t4) * (at(4) + t * at(5));
}

// atan to about 5e-15 relative: odd (-0 stays -0), exact for tiny x, +-pi/2 for huge or infinite
// x, NaN stays NaN.
inline DoublePair atan(DoublePair x) noexcept {
    const DoublePair a = abs(x);
    const DoublePair t = minOf(x * x, k(kAtanClamp * kAtanClamp));
    const DoublePair t2 = t * t;
    const DoublePair t4 = t2 * t2;
    const PairMask big = a > k(1.0);
    // Below 1 the quotient is -atan(a), so that pi/2 - quotient serves both ranges with base 0.
    const DoublePair num =
        select(big, atanPoly(t, t2, t4, kAtanP, true), atanPolyTimes(-a, t, t2, t4, kAtanP, false));
    const DoublePair den =
        select(big, atanPolyTimes(a, t, t2, t4, kAtanQ, true), atanPoly(t, t2, t4, kAtanQ, false));
    const DoublePair base = select(big, k(kHalfPi), DoublePair::zero());
    return copySign(base - num / den, x);
}

} // namespace vantor::dsp::vmath
