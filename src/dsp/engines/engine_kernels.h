#pragma once
// The sixteen saturation engines, each written once. A kernel has
//   Coefficients<L>         what depends only on the tone (smoothed raw bias) and the rates,
//                           then on the drive: the bias term, gains, curve offsets, filter design.
//                           The tone's part is scalar; the drive's part has the lane type L of
//                           the drive: float for one drive, Twice<float> for two evaluations
//                           with drives of their own (consecutive samples while DYN moves it);
//   setTone, setDrive       compute them (the scalar parts with the standard library, the
//                           drive's part lane by lane with the same roundings); setDrive after
//                           setTone;
//   eval(lanes, c, x)       one evaluation, templated over the lane type (lane_math.h): float
//                           for one channel, FloatPair for both channels of a band at once;
//   curve(in)               the static sketch the editor's transfer plot draws (no memory, gains
//                           of its own), sharing the kernel's shape functions;
//   kTwice                  whether eval may take two evaluations at once (twice_lanes.h): true
//                           where the kernel keeps its memory only through the building blocks
//                           that chain them (the antiderivative quotients, the envelope follower,
//                           the filter step), not in a recurrence of its own.
// The kernels with kTwice = false take one evaluation at a time, so their drive is always a
// scalar. The processor computes the coefficients again only when the drive or the tone moved;
// the straightforward evaluation computes them for every call. Audio thread, no allocation.

#include "dsp/blocks/envelope_follower.h"
#include "dsp/engines/chebyshev_terms.h"
#include "dsp/engines/engine_constants.h"
#include "dsp/engines/resonant_svf.h"
#include "dsp/engines/tanh_adaa.h"
#include "dsp/simd/vector_math.h"

#include <cmath>
#include <numbers>
#include <tuple>

namespace vantor::dsp::engines {

// What setTone reads: the smoothed raw bias t, the host rate and the evaluation rate.
struct ToneInputs {
    float t;
    float fs;
    float fsE;
};

inline float biasTerm(float t) noexcept {
    return (t - stage::kBiasCentre) * stage::kBiasRange;
}

// What every display curve may use: x, the drive, the raw bias, the bias offset e, the drive
// gain h and the biased, driven input l = h x + e.
struct CurveInput {
    float x;
    float drive;
    float bias;
    float e;
    float h;
    float l;
};

inline float limit(float v, float a) noexcept {
    return std::min(std::max(v, -a), a);
}

// 0 WARM TAPE: tanh ADAA, normalised so that higher drive does not only mean louder.
struct WarmTape {
    static constexpr bool kTanhMemory = true;
    static constexpr bool kTwice = true;
    template <class L> struct Coefficients {
        float b;
        double tanhBias;
        L gain, norm;
    };
    template <class L> static void setTone(Coefficients<L>& c, const ToneInputs& in) noexcept {
        c.b = biasTerm(in.t);
        c.tanhBias = std::tanh(static_cast<double>(c.b));
    }
    template <class L> static void setDrive(Coefficients<L>& c, L d) noexcept {
        using namespace tape;
        c.gain = 1.0f + kGain * d;
        c.norm = 1.0f / maxOf(tanh(1.0f + kNormDrive * d), lane<L>(kNormFloor));
    }
    template <class F, class L> static F eval(EngineLanes<F>& s, Coefficients<L>& c, F x) noexcept {
        return tanhAdaa(s, x, c.gain, c.b, c.tanhBias) * c.norm;
    }
    static float curve(const CurveInput& in) noexcept {
        constexpr float kLevel = 1.05f, kShape = 0.85f, kNormDrive = 0.35f, kLimit = 1.2f;
        const float norm = std::tanh(kShape * std::max(kNormDrive * in.h + 1.0f, 1.0f));
        return limit(kLevel * std::tanh(kShape * in.l) / norm, kLimit);
    }
};

// The static shapers around a bias point (TRIODE TUBE, DIODE FUZZ): the driven input, moved by
// the bias term, through the shape, minus the shape at the bias so that silence stays silent.
// Shape has the curve, the drive's gain and the output level.
template <class Shape> struct BiasedShaper {
    static constexpr bool kTanhMemory = false;
    static constexpr bool kTwice = true;
    template <class L> struct Coefficients {
        float b, offset;
        L gain;
    };
    template <class L> static void setTone(Coefficients<L>& c, const ToneInputs& in) noexcept {
        c.b = biasTerm(in.t);
        c.offset = Shape::shape(c.b);
    }
    template <class L> static void setDrive(Coefficients<L>& c, L d) noexcept {
        c.gain = 1.0f + Shape::kGain * d;
    }
    template <class F, class L> static F eval(EngineLanes<F>&, Coefficients<L>& c, F x) noexcept {
        return (Shape::shape(c.gain * x + c.b) - c.offset) * Shape::kOutput;
    }
};

// 1 TRIODE TUBE: soft tanh for the positive swing, a gentler rational curve for the negative one.
template <class F> F triodeCurve(F u) noexcept {
    using namespace triode;
    return pick(
        u >= 0.0f, [&] { return tanh(kPositiveGain * u); },
        [&] { return u / (1.0f + kNegativeKnee * abs(u)); });
}
struct TriodeShape {
    static constexpr float kGain = triode::kGain;
    static constexpr float kOutput = triode::kOutput;
    template <class F> static F shape(F u) noexcept { return triodeCurve(u); }
};
struct TriodeTube : BiasedShaper<TriodeShape> {
    static float curve(const CurveInput& in) noexcept {
        constexpr float kLevel = 0.92f, kLimit = 1.2f;
        return limit(kLevel * (triodeCurve(in.l) - triodeCurve(in.e)), kLimit);
    }
};

// 2 HARD CLIP: clip at +-1 with the antiderivative of the clipper.
struct HardClip {
    static constexpr bool kTanhMemory = false;
    static constexpr bool kTwice = true;
    template <class L> struct Coefficients {
        float beta;
        double offset;
        DoubleLane<L> gain;
    };
    template <class L> static void setTone(Coefficients<L>& c, const ToneInputs& in) noexcept {
        c.beta = biasTerm(in.t) * clip::kBiasScale;
        c.offset = std::min(std::max(static_cast<double>(c.beta), -1.0), 1.0);
    }
    template <class L> static void setDrive(Coefficients<L>& c, L d) noexcept {
        c.gain = 1.0 + clip::kGain * widen(d);
    }
    template <class F, class L> static F eval(EngineLanes<F>& s, Coefficients<L>& c, F x) noexcept {
        using D = DoubleLane<F>;
        const D v = c.gain * widen(x) + static_cast<double>(c.beta);
        const D clipped = adaaQuotient(
            s.adaaX1, v,
            [](D u) {
                const D a = abs(u);
                return select(a <= lane<D>(1.0), u * u * 0.5, a - 0.5);
            },
            [](D u) { return clampTo(u, -1.0, 1.0); });
        return narrow(clipped - c.offset);
    }
    static float curve(const CurveInput& in) noexcept {
        constexpr float kGain = 14.0f, kBias = 0.7f, kLimit = 1.0f;
        return limit((kGain * in.drive + 1.0f) * in.x + kBias * in.e, kLimit);
    }
};

// 3 DIODE FUZZ: asymmetric arctangent, the negative side softer and lower.
template <class F> F diodeCurve(F u) noexcept {
    using namespace diode;
    return pick(
        u >= 0.0f, [&] { return kTwoOverPi * atan(kPositiveGain * u); },
        [&] { return atan(kNegativeGain * u) * kTwoOverPi * kNegativeLevel; });
}
struct DiodeShape {
    static constexpr float kGain = diode::kGain;
    static constexpr float kOutput = 1.0f;
    template <class F> static F shape(F u) noexcept { return diodeCurve(u); }
};
struct DiodeFuzz : BiasedShaper<DiodeShape> {
    static float curve(const CurveInput& in) noexcept {
        constexpr float kInput = 1.25f, kLimit = 1.1f;
        return limit(diodeCurve(kInput * in.l), kLimit);
    }
};

// 4 WAVEFOLD: sine folder with ADAA plus a little tanh body.
struct Wavefold {
    static constexpr bool kTanhMemory = false;
    static constexpr bool kTwice = true;
    template <class L> struct Coefficients {
        double cb;
        DoubleLane<L> gain, k, offset;
    };
    template <class L> static void setTone(Coefficients<L>& c, const ToneInputs& in) noexcept {
        c.cb = static_cast<double>(biasTerm(in.t)) * fold::kBiasScale;
    }
    template <class L> static void setDrive(Coefficients<L>& c, L d) noexcept {
        using namespace fold;
        const DoubleLane<L> dd = widen(d);
        c.gain = kGain * dd + 1.0;
        c.k = kFoldDrive * dd + kFoldBase;
        c.offset = kFoldLevel * sin(c.cb * c.k) + kBodyLevel * std::tanh(kBodyGain * c.cb);
    }
    template <class F, class L> static F eval(EngineLanes<F>& s, Coefficients<L>& c, F x) noexcept {
        using namespace fold;
        using D = DoubleLane<F>;
        const DoubleLane<L> k = c.k;
        const D v = clampTo(c.gain * widen(x) + c.cb, -kMaxInput, kMaxInput);
        const D folded = adaaQuotient(
            s.adaaX1, v, [k](D u) { return -cos(k * u) / k; }, [k](D u) { return sin(k * u); });
        return narrow((kBodyLevel * tanh(kBodyGain * v) + kFoldLevel * folded) - c.offset);
    }
    static float curve(const CurveInput& in) noexcept {
        constexpr float kGain = 1.6f, kBias = 0.6f, kMaxInput = 3.5f, kFoldLevel = 0.78f,
                        kFoldDrive = 4.2f, kBodyLevel = 0.25f, kBodyGain = 0.6f, kLimit = 1.2f;
        const float d = limit((kGain * in.drive + 1.0f) * in.x + kBias * in.e, kMaxInput);
        return limit(kFoldLevel * std::sin(d * (kFoldDrive * in.drive + 1.0f)) +
                         kBodyLevel * std::tanh(kBodyGain * d),
                     kLimit);
    }
};

// 5 RECTIFY: blend towards a partial full-wave rectifier, then tanh.
template <class F, class B> auto rectifyCurve(F u, B blend) noexcept {
    using namespace rectify;
    return ((kAbsGain * abs(u) - kLinearLeak * u) * blend + (1.0f - blend) * u) * kOutput;
}
struct Rectify {
    static constexpr bool kTanhMemory = false;
    static constexpr bool kTwice = true;
    template <class L> struct Coefficients {
        float b;
        L gain, blend, offset;
    };
    template <class L> static void setTone(Coefficients<L>& c, const ToneInputs& in) noexcept {
        c.b = biasTerm(in.t);
    }
    template <class L> static void setDrive(Coefficients<L>& c, L d) noexcept {
        using namespace rectify;
        c.blend = kBlendDrive * d + kBlendBase;
        c.gain = stage::kDriveGainSpan * d + 1.0f;
        c.offset = tanh(rectifyCurve(c.b, c.blend));
    }
    template <class F, class L> static F eval(EngineLanes<F>&, Coefficients<L>& c, F x) noexcept {
        return tanh(rectifyCurve(x * c.gain + c.b, c.blend)) - c.offset;
    }
    static float curve(const CurveInput& in) noexcept {
        constexpr float kLimit = 1.1f;
        const float blend = rectify::kBlendDrive * in.drive + rectify::kBlendBase;
        return limit(std::tanh(rectifyCurve(in.l, blend)), kLimit);
    }
};

// 6 BIT CRUSH: sample-and-hold rate reduction and word-length reduction, always at host rate.
// Rounding is half away from zero, as std::round.
//
// The step decides on which sample a hold is taken and the levels where the grid lies, so a
// last-bit difference in either moves a hold by a sample or a value by a level, far more than
// the rounding difference itself. Platforms' maths libraries differ in the last bit of pow and
// exp2 for some arguments, so both are computed with vmath, whose code and roundings are the
// same everywhere, in double and rounded once to float (a few double ulp from the exact value, so
// the correctly rounded float but for the rarest near-ties).
inline float crushPow(float base, float exponent) noexcept {
    const DoublePair lnBase = vmath::log(DoublePair::all(base));
    return static_cast<float>(vmath::exp(lnBase * static_cast<double>(exponent)).left());
}
// 2^y as 2^floor(y) times e^(f ln 2), f in [0, 1): exact for integral y.
inline float crushExp2(float y) noexcept {
    const double whole = std::floor(static_cast<double>(y));
    const double f = static_cast<double>(y) - whole;
    const double fraction = vmath::exp(DoublePair::all(f * std::numbers::ln2)).left();
    return static_cast<float>(std::ldexp(fraction, static_cast<int>(whole)));
}
struct BitCrush {
    static constexpr bool kTanhMemory = false;
    static constexpr bool kTwice = false;
    template <class L> struct Coefficients { float fs, h, gain, step, levels, offset; };
    template <class L> static void setTone(Coefficients<L>& c, const ToneInputs& in) noexcept {
        c.fs = in.fs;
        c.h = crush::kBiasScale * biasTerm(in.t);
    }
    static void setDrive(Coefficients<float>& c, float d) noexcept {
        using namespace crush;
        const float fc = c.fs > kMinRate ? c.fs : kMinRate;
        c.step = clampTo(crushPow(kRateFloor / fc, kRateDrive * d) * c.fs / fc, kMinStep, 1.0f);
        c.levels = crushExp2(std::max(kMaxBits - kBitsDrive * d, kMinBits));
        c.gain = kGain * d + 1.0f;
        const float hc = clampTo(c.h, -kMaxLevel, kMaxLevel);
        c.offset = std::round(hc * c.levels) / c.levels;
    }
    template <class F> static F eval(EngineLanes<F>& s, Coefficients<float>& c, F x) noexcept {
        using namespace crush;
        s.crushPhase = s.crushPhase + c.step;
        const auto wrapped = s.crushPhase >= 1.0f;
        if (anyOf(wrapped)) {
            const F phase = perLane(s.crushPhase, [](float p, int) { return p - std::floor(p); });
            const F v = clampTo(c.gain * x + c.h, -kMaxLevel, kMaxLevel);
            const float levels = c.levels;
            const F held =
                perLane(v * levels, [](float u, int) { return std::round(u); }) / levels - c.offset;
            s.crushPhase = select(wrapped, phase, s.crushPhase);
            s.crushHeld = select(wrapped, held, s.crushHeld);
        }
        s.crushSmooth = s.crushSmooth + (s.crushHeld - s.crushSmooth) * kSmoothing;
        return kOutput * s.crushSmooth;
    }
    static float curve(const CurveInput& in) noexcept {
        constexpr float kMaxBits = 15.0f, kBitsDrive = 13.5f, kMinBits = 2.0f, kGain = 2.5f,
                        kBias = 0.4f, kMaxInput = 1.25f, kLimit = 1.2f;
        const float levels = std::exp2(std::max(kMaxBits - kBitsDrive * in.drive, kMinBits));
        const float f = limit((kGain * in.drive + 1.0f) * in.x + kBias * in.e, kMaxInput);
        return limit(std::round(f * levels) / levels, kLimit);
    }
};

// 7 SUB SLAM: even-order pre-bend into tanh ADAA.
struct SubSlam {
    static constexpr bool kTanhMemory = true;
    static constexpr bool kTwice = true;
    template <class L> struct Coefficients {
        float b;
        double tanhBias;
        L bend, gain, makeUp;
    };
    template <class L> static void setTone(Coefficients<L>& c, const ToneInputs& in) noexcept {
        c.b = slam::kBiasScale * biasTerm(in.t);
        c.tanhBias = std::tanh(static_cast<double>(c.b));
    }
    template <class L> static void setDrive(Coefficients<L>& c, L d) noexcept {
        using namespace slam;
        c.bend = kBend * d;
        c.gain = kGain * d + kGainBase;
        c.makeUp = 1.0f + kMakeUp * d;
    }
    template <class F, class L> static F eval(EngineLanes<F>& s, Coefficients<L>& c, F x) noexcept {
        const F v = x + x * x * c.bend;
        return c.makeUp * tanhAdaa(s, v, c.gain, c.b, c.tanhBias);
    }
    static float curve(const CurveInput& in) noexcept {
        constexpr float kGain = 8.0f, kBias = 0.35f, kPositive = 1.1f, kNegative = 0.92f,
                        kLimit = 1.05f;
        const float m = (kGain * in.drive + 1.0f) * in.x + kBias * in.e;
        return limit(std::tanh((m >= 0.0f ? kPositive : kNegative) * m), kLimit);
    }
};

// 8 CREAMY FILT: tanh ADAA into a resonant low-pass whose cutoff the bias sets.
struct CreamyFilt {
    static constexpr bool kTanhMemory = true;
    static constexpr bool kTwice = true;
    template <class L> struct Coefficients {
        SvfAngle<double> angle; // the cutoff follows the tone alone
        DoubleLane<L> feedback;
        L gain, outGain;
        SvfCoefficients<DoubleLane<L>> svf;
    };
    template <class L> static void setTone(Coefficients<L>& c, const ToneInputs& in) noexcept {
        using namespace creamy;
        const float tone = clampTo(in.t, kToneMin, kToneMax);
        c.angle = svfAngle(kCutoffBase * std::pow(kCutoffSpan, double{tone}), double{in.fsE});
    }
    template <class L> static void setDrive(Coefficients<L>& c, L d) noexcept {
        using namespace creamy;
        const DoubleLane<L> dd = widen(d);
        c.gain = kGain * d + 1.0f;
        c.feedback = kFeedbackDrive * dd + 1.0;
        c.outGain = kOutGain * d + kOutBase;
        c.svf = designSvf(c.angle, svfResonance(kQDrive * dd + kQBase));
    }
    template <class F, class L> static F eval(EngineLanes<F>& s, Coefficients<L>& c, F x) noexcept {
        const F e = tanhAdaa(s, x, c.gain, 0.0f, 0.0);
        const F l = svfLowPass(svfStep(s, c.svf, widen(e), c.feedback));
        return creamy::kOutput * tanh(c.outGain * l);
    }
    static float curve(const CurveInput& in) noexcept {
        constexpr float kGain = 6.5f, kBody = 0.65f, kBias = 0.4f, kLimit = 1.1f;
        const float d = (kGain * in.drive + 1.0f) * in.x * (kBody * in.drive + 1.0f);
        const float eb = kBias * in.e;
        return limit(std::tanh(d + eb) - std::tanh(eb), kLimit);
    }
};

// The design for an envelope-swept cutoff base * span^sweep with resonance r. The angle (an
// exponential and a sine and cosine) is kept while the sweep holds still (it often rests at its
// upper limit) and the design while the resonance holds too; DYN moves the drive, and with it
// the resonance, on every sample, which then costs one division, not the whole design.
// R is the resonance's lane: one resonance for every evaluation of D, or one per evaluation.
template <class D, class R> struct SweptSvf {
    D key = lane<D>(-1.0); // never a sweep
    R r = lane<R>(-1.0);   // never a resonance
    SvfAngle<D> angle{};
    SvfCoefficients<D> a{};
};
template <class D, class R>
const SvfCoefficients<D>& sweptDesign(SweptSvf<D, R>& cache, D sweep, double base, double lnSpan,
                                      double rate, R r) noexcept {
    const bool moved = !allOf(cache.key == sweep);
    if (moved) {
        cache.key = sweep;
        cache.angle = svfAngle(base * exp(sweep * lnSpan), rate);
    }
    if (moved || !allOf(cache.r == r)) {
        cache.r = r;
        cache.a = designSvf(cache.angle, r);
    }
    return cache.a;
}

// One cache per lane type the kernel is evaluated with: with one drive one channel, both, or
// both twice; with a drive per evaluation both channels twice.
template <class L> struct SweptDesignsOf {
    using Type = std::tuple<SweptSvf<double, double>, SweptSvf<DoublePair, double>,
                            SweptSvf<Twice<DoublePair>, double>>;
};
template <> struct SweptDesignsOf<Twice<float>> {
    using Type = std::tuple<SweptSvf<Twice<DoublePair>, Twice<double>>>;
};
template <class L> using SweptDesigns = typename SweptDesignsOf<L>::Type;

// A new rate or tone makes every cached angle stale. Only the keys are reset: rebuilding the
// whole caches costs more than the designs.
template <class Designs> void forgetDesigns(Designs& designs) noexcept {
    std::apply([](auto&... cache) { ((cache.key = lane<decltype(cache.key)>(-1.0)), ...); },
               designs);
}

// The envelope-swept resonant filter of ACID SCREAM and RESO GRIND: the envelope follows |x|,
// the cutoff follows the envelope, the resonance and the shaped feedback follow the drive.
template <const SweptFilterLaws& K> struct SweptFilter {
    template <class L> struct Coefficients {
        double sweepTone, rate, lnSpan;
        SweptDesigns<L> sweeps;
        DoubleLane<L> r, feedback;
    };
    template <class L> static void setTone(Coefficients<L>& c, const ToneInputs& in) noexcept {
        c.sweepTone = K.sweepTone * static_cast<double>(in.t);
        c.rate = in.fsE;
        c.lnSpan = std::log(K.cutoffSpan);
        forgetDesigns(c.sweeps);
    }
    template <class L> static void setDrive(Coefficients<L>& c, L d) noexcept {
        c.r = svfResonance(widen(K.qDrive * d + K.qBase));
        c.feedback = widen(K.feedbackDrive * d + K.feedbackBase);
    }
    // One filter step on v, the cutoff swept by the envelope of x.
    template <class F, class L>
    static SvfOutputs<DoubleLane<F>> step(EngineLanes<F>& s, Coefficients<L>& c, F x,
                                          DoubleLane<F> v) noexcept {
        using D = DoubleLane<F>;
        s.env = followEnvelope(s.env, abs(x), lane<F>(K.attack), lane<F>(K.release));
        const D sweep = clampTo(c.sweepTone + K.sweepEnv * widen(s.env), K.sweepMin, K.sweepMax);
        const auto& a = sweptDesign(std::get<SweptSvf<D, DoubleLane<L>>>(c.sweeps), sweep,
                                    K.cutoffBase, c.lnSpan, c.rate, c.r);
        return svfStep(s, a, v, c.feedback);
    }
};

// 9 ACID SCREAM: envelope-swept resonant low-pass into an asymmetric clip.
struct AcidScream {
    using Filter = SweptFilter<acid::kFilter>;
    static constexpr bool kTanhMemory = false;
    static constexpr bool kTwice = true;
    template <class L> struct Coefficients {
        typename Filter::template Coefficients<L> filter;
        L gain, upGain, downGain;
    };
    template <class L> static void setTone(Coefficients<L>& c, const ToneInputs& in) noexcept {
        Filter::setTone(c.filter, in);
    }
    template <class L> static void setDrive(Coefficients<L>& c, L d) noexcept {
        using namespace acid;
        Filter::setDrive(c.filter, d);
        c.gain = kGain * d + 1.0f;
        c.upGain = kPositiveDrive * d + kPositiveBase;
        c.downGain = kNegativeDrive * d + kNegativeBase;
    }
    template <class F, class L> static F eval(EngineLanes<F>& s, Coefficients<L>& c, F x) noexcept {
        using namespace acid;
        const F l = svfLowPass(Filter::step(s, c.filter, x, widen(c.gain * x)));
        // The filtered signal keeps its sign for a while, so the branch is well predicted.
        return pick(
            l >= 0.0f, [&] { return kPositiveLevel * atan(c.upGain * l); },
            [&] { return tanh(c.downGain * l); });
    }
    static float curve(const CurveInput& in) noexcept {
        constexpr float kGain = 12.0f, kBias = 0.55f, kPositiveLevel = 0.65f, kPositive = 2.4f,
                        kNegative = 1.4f, kLimit = 1.1f;
        const float d = (kGain * in.drive + 1.0f) * in.x + kBias * in.e;
        return d >= 0.0f ? limit(kPositiveLevel * std::atan(kPositive * d), kLimit)
                         : limit(std::tanh(kNegative * d), kLimit);
    }
};

// 10 TRANSFORMER: tanh whose input is bent by a low-frequency follower of its own output.
struct Transformer {
    static constexpr bool kTanhMemory = false;
    static constexpr bool kTwice = false;
    template <class L> struct Coefficients { double bias, tanhBias, gain, modLinear, modSquare; };
    template <class L> static void setTone(Coefficients<L>& c, const ToneInputs& in) noexcept {
        c.bias = xfmr::kBiasScale * static_cast<double>(biasTerm(in.t));
        c.tanhBias = std::tanh(c.bias);
    }
    static void setDrive(Coefficients<float>& c, float d) noexcept {
        using namespace xfmr;
        const double dd = d;
        c.gain = kGain * dd + 1.0;
        c.modLinear = kModLinear * dd;
        c.modSquare = kModSquare * dd;
    }
    template <class F> static F eval(EngineLanes<F>& s, Coefficients<float>& c, F x) noexcept {
        using namespace xfmr;
        using D = DoubleLane<F>;
        const D v = c.gain * widen(x);
        s.xfmrLp = finiteOrZero(kFollowRate * tanh(kFollowGain * v) + kFollowKeep * s.xfmrLp);
        const D w =
            v + c.modLinear * s.xfmrLp + c.modSquare * (s.xfmrLp * s.xfmrLp) * signOf(v) + c.bias;
        return narrow(tanh(w) - c.tanhBias);
    }
    static float curve(const CurveInput& in) noexcept {
        constexpr float kGain = 6.0f, kSquare = 0.14f, kBias = 0.3f, kLimit = 1.1f;
        const float d = (kGain * in.drive + 1.0f) * in.x;
        const float bent = d * d * (kSquare * in.drive) + d;
        const float eb = kBias * in.e;
        return limit(std::tanh(bent + eb) - std::tanh(eb), kLimit);
    }
};

// 11 RESO GRIND: envelope-swept band-pass mixed back with the dry band into tanh ADAA.
struct ResoGrind {
    using Filter = SweptFilter<grind::kFilter>;
    static constexpr bool kTanhMemory = true;
    static constexpr bool kTwice = true;
    template <class L> struct Coefficients {
        typename Filter::template Coefficients<L> filter;
        double tanhBias;
        float b;
        L d, resoGain, dryGain, shapeGain;
    };
    template <class L> static void setTone(Coefficients<L>& c, const ToneInputs& in) noexcept {
        using namespace grind;
        Filter::setTone(c.filter, in);
        c.b = kBiasScale * biasTerm(in.t);
        c.tanhBias = std::tanh(static_cast<double>(c.b));
    }
    template <class L> static void setDrive(Coefficients<L>& c, L d) noexcept {
        using namespace grind;
        Filter::setDrive(c.filter, d);
        c.d = d;
        c.resoGain = kResoDrive * d + kResoBase;
        c.dryGain = kDryDrive * d + 1.0f;
        c.shapeGain = kShapeDrive * d + kShapeBase;
    }
    template <class F, class L> static F eval(EngineLanes<F>& s, Coefficients<L>& c, F x) noexcept {
        const F l = svfBandPass(Filter::step(s, c.filter, x, widen(x)), c.d);
        const F mixed = c.resoGain * l + c.dryGain * x;
        return tanhAdaa(s, mixed, c.shapeGain, c.b, c.tanhBias);
    }
    static float curve(const CurveInput& in) noexcept {
        constexpr float kGain = 9.5f, kBias = 0.5f, kRingDrive = 2.0f, kRingBase = 2.6f,
                        kRingLevel = 0.32f, kBody = 1.4f, kLimit = 1.15f;
        const float r = (kGain * in.drive + 1.0f) * in.x + kBias * in.e;
        return limit(std::sin((kRingDrive * in.drive + kRingBase) * r) * kRingLevel * in.drive +
                         std::tanh(kBody * r),
                     kLimit);
    }
};

// 12 PHASE WARP: a sine whose phase the signal itself modulates.
struct PhaseWarp {
    static constexpr bool kTanhMemory = false;
    static constexpr bool kTwice = true;
    template <class L> struct Coefficients {
        float b, f;
        L depth, gain, bodyGain, offset;
    };
    template <class L> static void setTone(Coefficients<L>& c, const ToneInputs& in) noexcept {
        c.b = biasTerm(in.t);
        c.f = warp::kBiasScale * c.b;
    }
    template <class L> static void setDrive(Coefficients<L>& c, L d) noexcept {
        using namespace warp;
        c.depth = kDepthDrive * d + kDepthBase;
        c.gain = kGain * d + kGainBase;
        c.bodyGain = kBodyDrive * d + kBodyBase;
        c.offset = kSineLevel * sin(c.f * c.depth * kPhaseScale);
    }
    template <class F, class L> static F eval(EngineLanes<F>&, Coefficients<L>& c, F x) noexcept {
        using namespace warp;
        const F a = ((kWarp * abs(x) + 1.0f) * (c.gain * x) + c.f) * c.depth * kPhaseScale;
        return kSineLevel * sin(a) + kBodyLevel * tanh(c.bodyGain * x) - c.offset;
    }
    static float curve(const CurveInput& in) noexcept {
        constexpr float kWarp = 0.9f, kGain = 1.8f, kBias = 0.5f, kDepth = 4.5f, kPhase = 0.65f,
                        kSineLevel = 0.85f, kBodyLevel = 0.25f, kBodyDrive = 2.0f, kLimit = 1.15f;
        const float x = in.x;
        const float a =
            ((kWarp * std::fabs(x) + 1.0f) * ((kGain * in.drive + 1.0f) * x) + kBias * in.e) *
            (kDepth * in.drive + 1.0f) * kPhase;
        return limit(kSineLevel * std::sin(a) +
                         kBodyLevel * std::tanh((kBodyDrive * in.drive + 1.0f) * x),
                     kLimit);
    }
};

// 13 CHEBYSHEV: Chebyshev polynomials 2 to 5 into tanh ADAA; the raw bias balances even against
// odd harmonics. The even terms are offset so that they vanish at u = 0.
template <class F, class W>
F chebyshevBlend(F u, W evenWeight, W oddWeight, float even2, float even4, float odd3,
                 float odd5) noexcept {
    const auto [t2, t3, t4, t5] = chebyshevTerms(u);
    return u + evenWeight * (even2 * (t2 + 1.0f) + even4 * (t4 - 1.0f)) +
           oddWeight * (odd5 * t5 + odd3 * t3);
}
struct Chebyshev {
    static constexpr bool kTanhMemory = true;
    static constexpr bool kTwice = true;
    template <class L> struct Coefficients {
        float wOdd, wEven;
        L gain, evenWeight, oddWeight, shapeGain;
    };
    template <class L> static void setTone(Coefficients<L>& c, const ToneInputs& in) noexcept {
        c.wOdd = clampTo(in.t, 0.0f, 1.0f);
        c.wEven = clampTo(1.0f - in.t, 0.0f, 1.0f);
    }
    template <class L> static void setDrive(Coefficients<L>& c, L d) noexcept {
        using namespace cheb;
        c.gain = kGain * d + 1.0f;
        c.evenWeight = d * c.wEven;
        c.oddWeight = d * c.wOdd;
        c.shapeGain = kShapeDrive * d + kShapeBase;
    }
    template <class F, class L> static F eval(EngineLanes<F>& s, Coefficients<L>& c, F x) noexcept {
        using namespace cheb;
        const F u = clampTo(c.gain * x, -1.0f, 1.0f);
        const F v = chebyshevBlend(u, c.evenWeight, c.oddWeight, kEven2, kEven4, kOdd3, kOdd5);
        return tanhAdaa(s, v, c.shapeGain, 0.0f, 0.0);
    }
    // The weights are the raw bias, as in the audio engine.
    static float curve(const CurveInput& in) noexcept {
        constexpr float kGain = 0.9f, kEven2 = 0.28f, kEven4 = 0.14f, kOdd3 = 0.38f, kOdd5 = 0.18f,
                        kShape = 0.95f, kLimit = 1.15f;
        const float u = limit((kGain * in.drive + 1.0f) * in.x, 1.0f);
        const float wEven = clampTo(1.0f - in.bias, 0.0f, 1.0f);
        const float wOdd = clampTo(in.bias, 0.0f, 1.0f);
        const float v =
            chebyshevBlend(u, in.drive * wEven, in.drive * wOdd, kEven2, kEven4, kOdd3, kOdd5);
        return limit(std::tanh(kShape * v), kLimit);
    }
};

// 14 CROSSOVER: dead zone (class-B crossover distortion) into arctangent.
template <class F, class Z> F deadZone(F x, Z zone, float minSpan) noexcept {
    const F ax = abs(x);
    return select(ax <= zone, lane<F>(0.0),
                  (ax - zone) * signOf(x) / maxOf(1.0f - zone, lane<Z>(minSpan)));
}
struct CrossoverDistortion {
    static constexpr bool kTanhMemory = false;
    static constexpr bool kTwice = true;
    template <class L> struct Coefficients {
        float e, offset;
        L zone, gain;
    };
    template <class L> static void setTone(Coefficients<L>& c, const ToneInputs& in) noexcept {
        c.e = deadzone::kBiasScale * biasTerm(in.t);
        c.offset = std::atan(deadzone::kShape * c.e);
    }
    template <class L> static void setDrive(Coefficients<L>& c, L d) noexcept {
        using namespace deadzone;
        c.zone = kZoneDrive * d + kZoneBase;
        c.gain = kGain * d + kGainBase;
    }
    template <class F, class L> static F eval(EngineLanes<F>&, Coefficients<L>& c, F x) noexcept {
        using namespace deadzone;
        const F q = deadZone(x, c.zone, kMinSpan);
        return kTwoOverPi * (atan(kShape * (c.gain * q + c.e)) - c.offset);
    }
    static float curve(const CurveInput& in) noexcept {
        constexpr float kZoneDrive = 0.2f, kZoneBase = 0.03f, kMinSpan = 0.2f, kGain = 8.0f,
                        kGainBase = 1.5f, kBias = 0.25f, kShape = 1.4f, kLimit = 1.1f;
        const float q = deadZone(in.x, kZoneDrive * in.drive + kZoneBase, kMinSpan);
        return limit(kTwoOverPi *
                         std::atan(((kGain * in.drive + kGainBase) * q + kBias * in.e) * kShape),
                     kLimit);
    }
};

// 15 CYBER COMB: short feedback comb with tanh in the loop, delay swept by the envelope.
// Delay in samples for a sweep (clamped to 0..1): 0.65 ms to 4.05 ms, limited to 4..240
// samples so that the interpolated tap stays inside the 256-slot line.
template <class F> F cyberCombDelay(F sweep, float fs) noexcept {
    using namespace comb;
    const F c = clampTo(sweep, 0.0f, 1.0f);
    return clampTo((kDelaySpanMs * c + kDelayMinMs) * kSecondsPerMs * fs, kMinDelay, kMaxDelay);
}
struct CyberComb {
    static constexpr bool kTanhMemory = false;
    static constexpr bool kTwice = false;
    static constexpr int kCombMask = kCombLength - 1;
    template <class L> struct Coefficients {
        float sweepTone, fs, feedback, inputGain, dryGain, wetGain;
    };
    template <class L> static void setTone(Coefficients<L>& c, const ToneInputs& in) noexcept {
        c.sweepTone = comb::kSweepTone * in.t;
        c.fs = in.fs;
    }
    static void setDrive(Coefficients<float>& c, float d) noexcept {
        using namespace comb;
        c.feedback = kFeedbackDrive * d + kFeedbackBase;
        c.inputGain = kInputDrive * d + kInputBase;
        c.dryGain = kDryDrive * d + kDryBase;
        c.wetGain = kWetDrive * d + kWetBase;
    }
    template <class F> static F eval(EngineLanes<F>& s, Coefficients<float>& c, F x) noexcept {
        using namespace comb;
        s.env = followEnvelope(s.env, abs(x), lane<F>(kAttack), lane<F>(kRelease));
        const F delay = cyberCombDelay(c.sweepTone + kSweepEnv * s.env, c.fs);
        // Each channel reads its own line at its own delay.
        const F tap = perLane(delay, [&s](float dl, int lane) {
            const EngineState& ch = *s.channel[lane];
            const float whole = std::floor(dl);
            const int n = static_cast<int>(whole);
            const float frac = dl - whole;
            const int i = ch.combIndex;
            const float a = ch.comb[static_cast<unsigned>(i - n) & kCombMask];
            const float b = ch.comb[static_cast<unsigned>(i - n - 1) & kCombMask];
            return a + (b - a) * frac;
        });
        const F e = tanh(tap * c.feedback + c.inputGain * x);
        const F written = finiteOrZero(e);
        for (int lane = 0; lane < EngineLanes<F>::kLanes; ++lane) {
            EngineState& ch = *s.channel[lane];
            ch.comb[static_cast<unsigned>(ch.combIndex)] = laneOf(written, lane);
            ch.combIndex = (ch.combIndex + 1) & kCombMask;
        }
        return kOutput * tanh(c.dryGain * x + c.wetGain * e);
    }
    static float curve(const CurveInput& in) noexcept {
        constexpr float kRingBias = 3.0f, kRingBase = 4.0f, kRingLevel = 0.28f, kGain = 7.5f,
                        kLimit = 1.15f;
        return limit(
            std::tanh(std::sin((kRingBias * in.e + kRingBase) * in.x) * kRingLevel * in.drive +
                      (kGain * in.drive + 1.0f) * in.x),
            kLimit);
    }
};

// A kernel's coefficients for drives of lane type L.
template <class K, class L = float> using CoefficientsOf = typename K::template Coefficients<L>;

} // namespace vantor::dsp::engines
