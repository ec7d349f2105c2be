#pragma once
// Two lanes computed at once, in this processor always the left and the right channel. SSE2
// (present on every x86-64 processor); elsewhere a plain pair of scalars with the same results.
// Every lane rounds exactly like the scalar expression it replaces, so paired and per-channel code
// agree bit for bit. The min and max helpers keep std::min / std::max semantics for signed zeros
// and NaN.

// VANTOR_PORTABLE_SIMD forces the plain pair on x86-64 too, so that the build checks it.
#if (defined(__SSE2__) || defined(_M_X64)) && !defined(VANTOR_PORTABLE_SIMD)
#include <cmath>
#include <emmintrin.h>
#include <limits>
#define VANTOR_SIMD_SSE2 1
#else
#include <algorithm>
#include <cmath>
#endif

namespace vantor::dsp {

#if VANTOR_SIMD_SSE2

struct DoublePair {
    __m128d v;

    static DoublePair of(double left, double right) noexcept { return {_mm_set_pd(right, left)}; }
    static DoublePair all(double x) noexcept { return {_mm_set1_pd(x)}; }
    static DoublePair zero() noexcept { return {_mm_setzero_pd()}; }
    double left() const noexcept { return _mm_cvtsd_f64(v); }
    double right() const noexcept { return _mm_cvtsd_f64(_mm_unpackhi_pd(v, v)); }
};

// Lane masks: all bits set where a comparison holds.
struct PairMask {
    __m128d m;
    bool any() const noexcept { return _mm_movemask_pd(m) != 0; }
    bool all() const noexcept { return _mm_movemask_pd(m) == 3; }
};

inline DoublePair operator+(DoublePair a, DoublePair b) noexcept {
    return {_mm_add_pd(a.v, b.v)};
}
inline DoublePair operator-(DoublePair a, DoublePair b) noexcept {
    return {_mm_sub_pd(a.v, b.v)};
}
inline DoublePair operator*(DoublePair a, DoublePair b) noexcept {
    return {_mm_mul_pd(a.v, b.v)};
}
inline DoublePair operator/(DoublePair a, DoublePair b) noexcept {
    return {_mm_div_pd(a.v, b.v)};
}
inline DoublePair operator-(DoublePair a) noexcept {
    return {_mm_xor_pd(a.v, _mm_set1_pd(-0.0))};
}
inline PairMask operator<(DoublePair a, DoublePair b) noexcept {
    return {_mm_cmplt_pd(a.v, b.v)};
}
inline PairMask operator<=(DoublePair a, DoublePair b) noexcept {
    return {_mm_cmple_pd(a.v, b.v)};
}
inline PairMask operator>(DoublePair a, DoublePair b) noexcept {
    return {_mm_cmpgt_pd(a.v, b.v)};
}
inline PairMask operator>=(DoublePair a, DoublePair b) noexcept {
    return {_mm_cmpge_pd(a.v, b.v)};
}
inline PairMask operator&(PairMask a, PairMask b) noexcept {
    return {_mm_and_pd(a.m, b.m)};
}
inline PairMask operator|(PairMask a, PairMask b) noexcept {
    return {_mm_or_pd(a.m, b.m)};
}

inline DoublePair select(PairMask mask, DoublePair yes, DoublePair no) noexcept {
    return {_mm_or_pd(_mm_and_pd(mask.m, yes.v), _mm_andnot_pd(mask.m, no.v))};
}
inline DoublePair abs(DoublePair a) noexcept {
    return {_mm_andnot_pd(_mm_set1_pd(-0.0), a.v)};
}
// std::max(a, b) is (a < b) ? b : a; _mm_max_pd(x, y) is (x > y) ? x : y.
inline DoublePair maxOf(DoublePair a, DoublePair b) noexcept {
    return {_mm_max_pd(b.v, a.v)};
}
inline DoublePair minOf(DoublePair a, DoublePair b) noexcept {
    return {_mm_min_pd(b.v, a.v)};
}
inline DoublePair clampTo(DoublePair v, DoublePair lo, DoublePair hi) noexcept {
    return minOf(maxOf(v, lo), hi);
}
// The sign of u >= 0 ? +1 : -1.
inline DoublePair signOf(DoublePair u) noexcept {
    return select(u >= DoublePair::zero(), DoublePair::all(1.0), DoublePair::all(-1.0));
}
inline PairMask operator==(DoublePair a, DoublePair b) noexcept {
    return {_mm_cmpeq_pd(a.v, b.v)};
}
// |magnitude| with the sign bit of sign, as std::copysign.
inline DoublePair copySign(DoublePair magnitude, DoublePair sign) noexcept {
    const __m128d bit = _mm_set1_pd(-0.0);
    return {_mm_or_pd(_mm_andnot_pd(bit, magnitude.v), _mm_and_pd(bit, sign.v))};
}
inline PairMask isFinite(DoublePair a) noexcept {
    return {_mm_cmplt_pd(abs(a).v, _mm_set1_pd(std::numeric_limits<double>::infinity()))};
}
inline DoublePair finiteOrZero(DoublePair a) noexcept {
    return {_mm_and_pd(isFinite(a).m, a.v)};
}

// Two floats, the left in lane 0; lanes 2 and 3 mirror them so that they never hold values the
// real lanes would not.
struct FloatPair {
    __m128 v;

    static FloatPair of(float left, float right) noexcept {
        return {_mm_set_ps(right, left, right, left)};
    }
    static FloatPair all(float x) noexcept { return {_mm_set1_ps(x)}; }
    float left() const noexcept { return _mm_cvtss_f32(v); }
    float right() const noexcept { return _mm_cvtss_f32(_mm_shuffle_ps(v, v, 1)); }
};

struct FloatMask {
    __m128 m;
    bool any() const noexcept { return (_mm_movemask_ps(m) & 3) != 0; }
    bool all() const noexcept { return (_mm_movemask_ps(m) & 3) == 3; }
};

inline FloatPair operator+(FloatPair a, FloatPair b) noexcept {
    return {_mm_add_ps(a.v, b.v)};
}
inline FloatPair operator-(FloatPair a, FloatPair b) noexcept {
    return {_mm_sub_ps(a.v, b.v)};
}
inline FloatPair operator*(FloatPair a, FloatPair b) noexcept {
    return {_mm_mul_ps(a.v, b.v)};
}
inline FloatPair operator/(FloatPair a, FloatPair b) noexcept {
    return {_mm_div_ps(a.v, b.v)};
}
inline FloatMask operator>(FloatPair a, FloatPair b) noexcept {
    return {_mm_cmpgt_ps(a.v, b.v)};
}
inline FloatMask operator>=(FloatPair a, FloatPair b) noexcept {
    return {_mm_cmpge_ps(a.v, b.v)};
}
inline FloatMask operator<(FloatPair a, FloatPair b) noexcept {
    return {_mm_cmplt_ps(a.v, b.v)};
}
inline FloatMask operator<=(FloatPair a, FloatPair b) noexcept {
    return {_mm_cmple_ps(a.v, b.v)};
}
inline FloatMask operator&(FloatMask a, FloatMask b) noexcept {
    return {_mm_and_ps(a.m, b.m)};
}
inline FloatMask operator|(FloatMask a, FloatMask b) noexcept {
    return {_mm_or_ps(a.m, b.m)};
}
inline FloatPair operator-(FloatPair a) noexcept {
    return {_mm_xor_ps(a.v, _mm_set1_ps(-0.0f))};
}
inline FloatPair select(FloatMask mask, FloatPair yes, FloatPair no) noexcept {
    return {_mm_or_ps(_mm_and_ps(mask.m, yes.v), _mm_andnot_ps(mask.m, no.v))};
}
inline FloatPair abs(FloatPair a) noexcept {
    return {_mm_andnot_ps(_mm_set1_ps(-0.0f), a.v)};
}
inline FloatPair maxOf(FloatPair a, FloatPair b) noexcept {
    return {_mm_max_ps(b.v, a.v)};
}
inline FloatPair minOf(FloatPair a, FloatPair b) noexcept {
    return {_mm_min_ps(b.v, a.v)};
}
inline FloatPair clampTo(FloatPair v, FloatPair lo, FloatPair hi) noexcept {
    return minOf(maxOf(v, lo), hi);
}

inline DoublePair widen(FloatPair a) noexcept {
    return {_mm_cvtps_pd(a.v)};
}

// The sum of v[i] - v[i]: 0 when every value is finite, NaN otherwise.
inline float finiteSum(const float* v, int count) noexcept {
    __m128 acc = _mm_setzero_ps();
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128 x = _mm_loadu_ps(v + i);
        acc = _mm_add_ps(acc, _mm_sub_ps(x, x));
    }
    acc = _mm_add_ps(acc, _mm_movehl_ps(acc, acc));
    acc = _mm_add_ss(acc, _mm_shuffle_ps(acc, acc, 1));
    float sum = _mm_cvtss_f32(acc);
    for (; i < count; ++i) {
        sum += v[i] - v[i];
    }
    return sum;
}

// max(peak, |v[i]|) over a run, with the semantics of std::max(peak, |v|).
inline float peakOfMagnitude(const float* v, int count, float peak) noexcept {
    const __m128 sign = _mm_set1_ps(-0.0f);
    __m128 acc = _mm_set1_ps(peak);
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        acc = _mm_max_ps(_mm_andnot_ps(sign, _mm_loadu_ps(v + i)), acc);
    }
    acc = _mm_max_ps(acc, _mm_shuffle_ps(acc, acc, _MM_SHUFFLE(1, 0, 3, 2)));
    acc = _mm_max_ps(acc, _mm_shuffle_ps(acc, acc, _MM_SHUFFLE(2, 3, 0, 1)));
    float m = _mm_cvtss_f32(acc);
    for (; i < count; ++i) {
        const float a = std::fabs(v[i]);
        m = m < a ? a : m;
    }
    return m;
}

// max(peak, (|l[i]| + |r[i]|) * 0.5) over a run, four at a time. _mm_max_ps(v, acc) keeps acc
// for a NaN v, as std::max(acc, v) does, and the order of a max does not change its value.
inline float peakOfMeanMagnitude(const float* l, const float* r, int count, float peak) noexcept {
    const __m128 sign = _mm_set1_ps(-0.0f);
    const __m128 half = _mm_set1_ps(0.5f);
    __m128 acc = _mm_set1_ps(peak);
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128 v = _mm_mul_ps(_mm_add_ps(_mm_andnot_ps(sign, _mm_loadu_ps(l + i)),
                                               _mm_andnot_ps(sign, _mm_loadu_ps(r + i))),
                                    half);
        acc = _mm_max_ps(v, acc);
    }
    acc = _mm_max_ps(acc, _mm_shuffle_ps(acc, acc, _MM_SHUFFLE(1, 0, 3, 2)));
    acc = _mm_max_ps(acc, _mm_shuffle_ps(acc, acc, _MM_SHUFFLE(2, 3, 0, 1)));
    float m = _mm_cvtss_f32(acc);
    for (; i < count; ++i) {
        const float v = (std::fabs(l[i]) + std::fabs(r[i])) * 0.5f;
        m = m < v ? v : m;
    }
    return m;
}
inline FloatPair narrow(DoublePair a) noexcept {
    const __m128 f = _mm_cvtpd_ps(a.v);
    return {_mm_movelh_ps(f, f)};
}

#else

struct DoublePair {
    double l;
    double r;
    static DoublePair of(double left, double right) noexcept { return {left, right}; }
    static DoublePair all(double x) noexcept { return {x, x}; }
    static DoublePair zero() noexcept { return {0.0, 0.0}; }
    double left() const noexcept { return l; }
    double right() const noexcept { return r; }
};
struct PairMask {
    bool l;
    bool r;
    bool any() const noexcept { return l || r; }
    bool all() const noexcept { return l && r; }
};
inline DoublePair operator+(DoublePair a, DoublePair b) noexcept {
    return {a.l + b.l, a.r + b.r};
}
inline DoublePair operator-(DoublePair a, DoublePair b) noexcept {
    return {a.l - b.l, a.r - b.r};
}
inline DoublePair operator*(DoublePair a, DoublePair b) noexcept {
    return {a.l * b.l, a.r * b.r};
}
inline DoublePair operator/(DoublePair a, DoublePair b) noexcept {
    return {a.l / b.l, a.r / b.r};
}
inline DoublePair operator-(DoublePair a) noexcept {
    return {-a.l, -a.r};
}
inline PairMask operator<(DoublePair a, DoublePair b) noexcept {
    return {a.l < b.l, a.r < b.r};
}
inline PairMask operator<=(DoublePair a, DoublePair b) noexcept {
    return {a.l <= b.l, a.r <= b.r};
}
inline PairMask operator>(DoublePair a, DoublePair b) noexcept {
    return {a.l > b.l, a.r > b.r};
}
inline PairMask operator>=(DoublePair a, DoublePair b) noexcept {
    return {a.l >= b.l, a.r >= b.r};
}
inline PairMask operator&(PairMask a, PairMask b) noexcept {
    return {a.l && b.l, a.r && b.r};
}
inline PairMask operator|(PairMask a, PairMask b) noexcept {
    return {a.l || b.l, a.r || b.r};
}
inline DoublePair select(PairMask m, DoublePair yes, DoublePair no) noexcept {
    return {m.l ? yes.l : no.l, m.r ? yes.r : no.r};
}
inline DoublePair abs(DoublePair a) noexcept {
    return {std::fabs(a.l), std::fabs(a.r)};
}
inline DoublePair maxOf(DoublePair a, DoublePair b) noexcept {
    return {std::max(a.l, b.l), std::max(a.r, b.r)};
}
inline DoublePair minOf(DoublePair a, DoublePair b) noexcept {
    return {std::min(a.l, b.l), std::min(a.r, b.r)};
}
inline DoublePair clampTo(DoublePair v, DoublePair lo, DoublePair hi) noexcept {
    return minOf(maxOf(v, lo), hi);
}
inline DoublePair signOf(DoublePair u) noexcept {
    return {u.l >= 0.0 ? 1.0 : -1.0, u.r >= 0.0 ? 1.0 : -1.0};
}
inline PairMask operator==(DoublePair a, DoublePair b) noexcept {
    return {a.l == b.l, a.r == b.r};
}
inline DoublePair copySign(DoublePair magnitude, DoublePair sign) noexcept {
    return {std::copysign(magnitude.l, sign.l), std::copysign(magnitude.r, sign.r)};
}
inline PairMask isFinite(DoublePair a) noexcept {
    return {std::isfinite(a.l), std::isfinite(a.r)};
}
inline DoublePair finiteOrZero(DoublePair a) noexcept {
    return {std::isfinite(a.l) ? a.l : 0.0, std::isfinite(a.r) ? a.r : 0.0};
}

struct FloatPair {
    float l;
    float r;
    static FloatPair of(float left, float right) noexcept { return {left, right}; }
    static FloatPair all(float x) noexcept { return {x, x}; }
    float left() const noexcept { return l; }
    float right() const noexcept { return r; }
};
struct FloatMask {
    bool l;
    bool r;
    bool any() const noexcept { return l || r; }
    bool all() const noexcept { return l && r; }
};
inline FloatPair operator+(FloatPair a, FloatPair b) noexcept {
    return {a.l + b.l, a.r + b.r};
}
inline FloatPair operator-(FloatPair a, FloatPair b) noexcept {
    return {a.l - b.l, a.r - b.r};
}
inline FloatPair operator*(FloatPair a, FloatPair b) noexcept {
    return {a.l * b.l, a.r * b.r};
}
inline FloatPair operator/(FloatPair a, FloatPair b) noexcept {
    return {a.l / b.l, a.r / b.r};
}
inline FloatMask operator>(FloatPair a, FloatPair b) noexcept {
    return {a.l > b.l, a.r > b.r};
}
inline FloatMask operator>=(FloatPair a, FloatPair b) noexcept {
    return {a.l >= b.l, a.r >= b.r};
}
inline FloatMask operator<(FloatPair a, FloatPair b) noexcept {
    return {a.l < b.l, a.r < b.r};
}
inline FloatMask operator<=(FloatPair a, FloatPair b) noexcept {
    return {a.l <= b.l, a.r <= b.r};
}
inline FloatMask operator&(FloatMask a, FloatMask b) noexcept {
    return {a.l && b.l, a.r && b.r};
}
inline FloatMask operator|(FloatMask a, FloatMask b) noexcept {
    return {a.l || b.l, a.r || b.r};
}
inline FloatPair operator-(FloatPair a) noexcept {
    return {-a.l, -a.r};
}
inline FloatPair select(FloatMask m, FloatPair yes, FloatPair no) noexcept {
    return {m.l ? yes.l : no.l, m.r ? yes.r : no.r};
}
inline FloatPair abs(FloatPair a) noexcept {
    return {std::fabs(a.l), std::fabs(a.r)};
}
inline FloatPair maxOf(FloatPair a, FloatPair b) noexcept {
    return {std::max(a.l, b.l), std::max(a.r, b.r)};
}
inline FloatPair minOf(FloatPair a, FloatPair b) noexcept {
    return {std::min(a.l, b.l), std::min(a.r, b.r)};
}
inline FloatPair clampTo(FloatPair v, FloatPair lo, FloatPair hi) noexcept {
    return minOf(maxOf(v, lo), hi);
}
inline DoublePair widen(FloatPair a) noexcept {
    return {a.l, a.r};
}

inline float finiteSum(const float* v, int count) noexcept {
    float sum = 0.0f;
    for (int i = 0; i < count; ++i) {
        sum += v[i] - v[i];
    }
    return sum;
}

inline float peakOfMagnitude(const float* v, int count, float peak) noexcept {
    for (int i = 0; i < count; ++i) {
        peak = std::max(peak, std::fabs(v[i]));
    }
    return peak;
}

inline float peakOfMeanMagnitude(const float* l, const float* r, int count, float peak) noexcept {
    for (int i = 0; i < count; ++i) {
        peak = std::max(peak, (std::fabs(l[i]) + std::fabs(r[i])) * 0.5f);
    }
    return peak;
}
// Each lane rounded to float, and kept rounded. In the large flattened engine loop GCC 12's
// vectoriser was seen to go on with the unrounded double where a kernel narrows a value and
// widens it again, in some inlined copies of a kernel and not in others: one evaluation alone and
// two at once then differed in the last bits, and the output with where the blocks split the
// runs. The empty asm leaves the rounded floats as the only values to continue from; the SSE2
// conversion above needs no such help.
inline FloatPair narrow(DoublePair a) noexcept {
    float l = static_cast<float>(a.l);
    float r = static_cast<float>(a.r);
#if defined(__GNUC__)
    asm("" : "+m"(l), "+m"(r));
#endif
    return {l, r};
}

#endif

} // namespace vantor::dsp
