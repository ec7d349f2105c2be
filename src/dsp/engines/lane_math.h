#pragma once
// The small vocabulary the engine kernels are written in, for every lane type they are
// instantiated with: float and double (one channel, the display curve and the straightforward
// evaluation) and FloatPair and DoublePair (both channels, the processor). A kernel reads like
// its scalar formula; each lane of a pair rounds exactly like the scalar expression (plain
// arithmetic, comparisons, selects), and only the transcendental functions differ: the scalar
// lanes call the standard library, the pairs the vectorised functions of vector_math.h, which
// agree with it far below the 1e-6 the processor is held to.

#include "dsp/simd/lane.h"
#include "dsp/simd/simd_pair.h"
#include "dsp/simd/vector_math.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace vantor::dsp {

// A pair times, plus or minus a constant: the constant in every lane, so that kernel formulas
// keep their scalar spelling. The same roundings as FloatPair::all(c) op x.
inline FloatPair operator+(float a, FloatPair b) noexcept {
    return FloatPair::all(a) + b;
}
inline FloatPair operator+(FloatPair a, float b) noexcept {
    return a + FloatPair::all(b);
}
inline FloatPair operator-(float a, FloatPair b) noexcept {
    return FloatPair::all(a) - b;
}
inline FloatPair operator-(FloatPair a, float b) noexcept {
    return a - FloatPair::all(b);
}
inline FloatPair operator*(float a, FloatPair b) noexcept {
    return FloatPair::all(a) * b;
}
inline FloatPair operator*(FloatPair a, float b) noexcept {
    return a * FloatPair::all(b);
}
inline FloatPair operator/(FloatPair a, float b) noexcept {
    return a / FloatPair::all(b);
}
inline FloatMask operator>(FloatPair a, float b) noexcept {
    return a > FloatPair::all(b);
}
inline FloatMask operator>=(FloatPair a, float b) noexcept {
    return a >= FloatPair::all(b);
}
inline FloatMask operator<=(FloatPair a, float b) noexcept {
    return FloatPair::all(b) >= a;
}
inline DoublePair operator+(double a, DoublePair b) noexcept {
    return DoublePair::all(a) + b;
}
inline DoublePair operator+(DoublePair a, double b) noexcept {
    return a + DoublePair::all(b);
}
inline DoublePair operator-(double a, DoublePair b) noexcept {
    return DoublePair::all(a) - b;
}
inline DoublePair operator-(DoublePair a, double b) noexcept {
    return a - DoublePair::all(b);
}
inline DoublePair operator*(double a, DoublePair b) noexcept {
    return DoublePair::all(a) * b;
}
inline DoublePair operator*(DoublePair a, double b) noexcept {
    return a * DoublePair::all(b);
}
inline DoublePair operator/(DoublePair a, double b) noexcept {
    return a / DoublePair::all(b);
}
inline DoublePair operator/(double a, DoublePair b) noexcept {
    return DoublePair::all(a) / b;
}
inline PairMask operator<(DoublePair a, double b) noexcept {
    return a < DoublePair::all(b);
}
inline PairMask operator>(DoublePair a, double b) noexcept {
    return a > DoublePair::all(b);
}

// The double lane that goes with a float lane, and the lane count.
template <class F> struct LaneTraits;
template <> struct LaneTraits<float> {
    using Double = double;
    static constexpr int kLanes = 1;
};
template <> struct LaneTraits<FloatPair> {
    using Double = DoublePair;
    static constexpr int kLanes = 2;
};
template <class F> using DoubleLane = typename LaneTraits<F>::Double;

// Scalar forms of the pair operations of simd_pair.h that lane.h does not have, with the same
// semantics, and clamps to scalar limits.
inline DoublePair clampTo(DoublePair v, double lo, double hi) noexcept {
    return clampTo(v, DoublePair::all(lo), DoublePair::all(hi));
}
inline FloatPair clampTo(FloatPair v, float lo, float hi) noexcept {
    return clampTo(v, FloatPair::all(lo), FloatPair::all(hi));
}
inline double widen(float a) noexcept {
    return a;
}
inline float narrow(double a) noexcept {
    return static_cast<float>(a);
}
inline double finiteOrZero(double a) noexcept {
    return std::isfinite(a) ? a : 0.0;
}
inline float finiteOrZero(float a) noexcept {
    return std::isfinite(a) ? a : 0.0f;
}
inline FloatPair finiteOrZero(FloatPair a) noexcept {
    return narrow(finiteOrZero(widen(a))); // widening and narrowing a float are exact
}
// sgn with sgn(0) = +1.
inline float signOf(float u) noexcept {
    return u >= 0.0f ? 1.0f : -1.0f;
}
inline double signOf(double u) noexcept {
    return u >= 0.0 ? 1.0 : -1.0;
}
inline FloatPair signOf(FloatPair u) noexcept {
    return select(u >= 0.0f, FloatPair::all(1.0f), FloatPair::all(-1.0f));
}

// Lane by lane through a scalar function: for the rare steps (a held sample, a delay-line
// tap) whose scalar form is already exact and cheap.
template <class Fn> float perLane(float a, Fn&& fn) noexcept {
    return fn(a, 0);
}
template <class Fn> FloatPair perLane(FloatPair a, Fn&& fn) noexcept {
    return FloatPair::of(fn(a.left(), 0), fn(a.right(), 1));
}

// yes() where the mask holds, no() elsewhere, evaluating only what some lane needs; a scalar
// lane takes a plain branch.
template <class Yes, class No> auto pick(bool m, Yes&& yes, No&& no) noexcept {
    return m ? yes() : no();
}
template <class Mask, class Yes, class No> auto pick(Mask m, Yes&& yes, No&& no) noexcept {
    if (m.all()) {
        return yes();
    }
    if (!m.any()) {
        return no();
    }
    return select(m, yes(), no());
}

// Transcendental functions.
inline float tanh(float x) noexcept {
    return std::tanh(x);
}
inline double tanh(double x) noexcept {
    return std::tanh(x);
}
inline DoublePair tanh(DoublePair x) noexcept {
    return vmath::tanh(x);
}
inline FloatPair tanh(FloatPair x) noexcept {
    return narrow(vmath::tanh(widen(x)));
}
// tanh(x) / d.
inline double tanhOver(double x, double d) noexcept {
    return std::tanh(x) / d;
}
inline DoublePair tanhOver(DoublePair x, double d) noexcept {
    return vmath::tanhOver(x, DoublePair::all(d));
}
inline float atan(float x) noexcept {
    return std::atan(x);
}
inline FloatPair atan(FloatPair x) noexcept {
    return narrow(vmath::atan(widen(x)));
}
inline double exp(double x) noexcept {
    return std::exp(x);
}
inline DoublePair exp(DoublePair x) noexcept {
    return vmath::exp(x);
}

// sin and cos of any argument the engines produce (|x| below a few thousand): reduced by the
// nearest multiple n of pi/2, with pi/2 subtracted in three parts, then the quadrant n mod 4
// picks sin or cos of the remainder and its sign.
inline void sinCos(DoublePair x, DoublePair& s, DoublePair& c) noexcept {
    constexpr double kInverseHalfPi = 0.63661977236758134308;
    constexpr double kHalfPi1 = 1.5707963109016418457031250;
    constexpr double kHalfPi2 = 1.589325471229585673428e-8;
    constexpr double kHalfPi3 = 6.123233995736765886e-17;
    const DoublePair n = DoublePair::of(std::nearbyint(x.left() * kInverseHalfPi),
                                        std::nearbyint(x.right() * kInverseHalfPi));
    const DoublePair z = ((x - n * kHalfPi1) - n * kHalfPi2) - n * kHalfPi3;
    DoublePair sz;
    DoublePair cz;
    vmath::sinCosQuarter(z, sz, cz);
    // quadrant q: sin x = sz, cz, -sz, -cz; cos x = cz, -sz, -cz, sz for q = 0, 1, 2, 3.
    const auto quadrant = [](double v) {
        return static_cast<unsigned>(static_cast<long long>(v)) & 3u;
    };
    const unsigned ql = quadrant(n.left());
    const unsigned qr = quadrant(n.right());
    const auto lane = [](unsigned q, double sv, double cv, double& so, double& co) {
        const double a = (q & 1u) ? cv : sv;
        const double b = (q & 1u) ? sv : cv;
        so = (q & 2u) ? -a : a;
        co = ((q + 1u) & 2u) ? -b : b;
    };
    double sl;
    double cl;
    double sr;
    double cr;
    lane(ql, sz.left(), cz.left(), sl, cl);
    lane(qr, sz.right(), cz.right(), sr, cr);
    s = DoublePair::of(sl, sr);
    c = DoublePair::of(cl, cr);
}
inline void sinCos(double x, double& s, double& c) noexcept {
    s = std::sin(x);
    c = std::cos(x);
}
inline double sin(double x) noexcept {
    return std::sin(x);
}
inline double cos(double x) noexcept {
    return std::cos(x);
}
inline DoublePair sin(DoublePair x) noexcept {
    DoublePair s;
    DoublePair c;
    sinCos(x, s, c);
    return s;
}
inline DoublePair cos(DoublePair x) noexcept {
    DoublePair s;
    DoublePair c;
    sinCos(x, s, c);
    return c;
}
inline float sin(float x) noexcept {
    return std::sin(x);
}
inline FloatPair sin(FloatPair x) noexcept {
    return narrow(sin(widen(x)));
}

// 2 atanh(s) for |s| <= 1/3, the logarithm of a ratio (1 + s) / (1 - s) near 1: s A(s^2), A of
// degree 10 fitted for the least largest relative error, about 5e-16 in double
// (series_coefficients.py).
inline constexpr double kTwoAtanhP[] = {2.0,
                                        0.6666666666666631,
                                        0.40000000000155117,
                                        0.28571428548117833,
                                        0.22222223953654785,
                                        0.18181744478836262,
                                        0.1538654839701575,
                                        0.13301121327384927,
                                        0.12104945297682318,
                                        0.08344969770874013,
                                        0.1700975994080155};
inline double twoAtanh(double s) noexcept {
    return 2.0 * std::atanh(s);
}
inline DoublePair twoAtanh(DoublePair s) noexcept {
    const DoublePair z = s * s;
    const DoublePair z2 = z * z;
    const DoublePair z4 = z2 * z2;
    return s * vmath::poly10(z, z2, z4, z4 * z4, kTwoAtanhP);
}

} // namespace vantor::dsp
