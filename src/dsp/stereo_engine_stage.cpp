/*
 * Runs one distortion engine over a block of stereo samples, left and right side by side in the
 * lanes of a pair. runStereoEngineStage picks a kernel struct by engine number and passes it to
 * runPaired, which loads the band's memory into Registers, loops over the samples and stores the
 * memory at the end. For a driven sample, cached values are refreshed if their keys moved, the
 * kernel's eval shapes the input, and a DC blocker follows. BandState carries signal history
 * between runs, while StereoEngineCache holds derived numbers that can be computed again. Engines
 * without a kernel go through runEngineStage one channel at a time.
 */
#include "dsp/stereo_engine_stage.h"

#include "dsp/engine_constants.h"
#include "dsp/engine_stage.h"
#include "dsp/hot_path.h"
#include "dsp/tanh_adaa.h"
#include "dsp/vector_math.h"
#include "model/engine_list.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vantor::dsp {

namespace {

using vmath::k;

// As a key this forces a refresh: t != NaN is true whatever t is, whereas an ordinary number could
// match a real setting.
constexpr float kUnset = std::numeric_limits<float>::quiet_NaN(); // equal to nothing
constexpr double kPi = 3.141592653589793;
// Share of the evaluation rate that a cutoff may reach. The argument of tan then stays at or below
// 0.42 pi, about 1.32, short of the pole at pi / 2.
constexpr double kMaxCutoffRatio = 0.42;
constexpr double kMinCutoff = 60.0;
// Q is floored before its reciprocal is taken, so the damping handed to the filter stays at or
// below 1 / 0.55, about 1.82.
constexpr double kMinQ = 0.55;
constexpr double kLowPassBandMix = 0.18;
constexpr double kBandPassGain = 0.75;
constexpr double kBandPassDriveGain = 0.45;

// NaN comes out as NaN: both comparisons are false, and std::max and std::min then return their
// first argument.
float clampf(float v, float lo, float hi) noexcept {
    return std::min(std::max(v, lo), hi);
}

// Memory of a paired run, held in registers and written back at its end.
struct Registers {
    // The previous value as the shaper saw it, after gain and bias, not the raw sample. HardClip
    // and the kernels that call tanhAdaa start their averaging segment here.
    DoublePair adaaX1;
    // The previous raw input, needed to interpolate the half-way sample at double rate.
    DoublePair prevIn;
    DoublePair dcX1;
    DoublePair dcY1;
    DoublePair svfIc1;
    DoublePair svfIc2;
    DoublePair xfmrLp;
    FloatPair env;

    explicit Registers(const BandState& b) noexcept
        : adaaX1(DoublePair::of(b.left.adaaX1, b.right.adaaX1)),
          prevIn(DoublePair::of(b.left.prevIn, b.right.prevIn)),
          dcX1(DoublePair::of(b.left.dcX1, b.right.dcX1)),
          dcY1(DoublePair::of(b.left.dcY1, b.right.dcY1)),
          svfIc1(DoublePair::of(b.left.svfIc1, b.right.svfIc1)),
          svfIc2(DoublePair::of(b.left.svfIc2, b.right.svfIc2)),
          xfmrLp(DoublePair::of(b.left.xfmrLp, b.right.xfmrLp)),
          env(FloatPair::of(b.left.env, b.right.env)) {}

    // A field added to this struct needs a line here and in the constructor; without the one here
    // its progress is dropped and the next run starts from old memory.
    void store(BandState& b) const noexcept {
        const auto put = [](DoublePair p, double& l, double& r) {
            l = p.left();
            r = p.right();
        };
        put(adaaX1, b.left.adaaX1, b.right.adaaX1);
        put(prevIn, b.left.prevIn, b.right.prevIn);
        put(dcX1, b.left.dcX1, b.right.dcX1);
        put(dcY1, b.left.dcY1, b.right.dcY1);
        put(svfIc1, b.left.svfIc1, b.right.svfIc1);
        put(svfIc2, b.left.svfIc2, b.right.svfIc2);
        put(xfmrLp, b.left.xfmrLp, b.right.xfmrLp);
        b.left.env = env.left();
        b.right.env = env.right();
    }
};

// TanhAdaa::process for both lanes; the ln cosh of the previous input comes from the cache.
FloatPair tanhAdaa(DoublePair& x1, LnCoshCache& cache, FloatPair x, float gain, float bias,
                   double tanhBias) noexcept {
    const DoublePair v = widen(x) * k(static_cast<double>(gain)) + k(static_cast<double>(bias));
    const DoublePair step = v - x1;
    const PairMask close = abs(step) < k(kAdaaEpsilon);
    DoublePair mean;
    // With both lanes close, no ln cosh is computed and the cache keeps its older key. The next
    // call compares that key with x1 and computes afresh if they differ.
    if (close.all()) {
        mean = vmath::tanh((x1 + v) * k(0.5));
    } else {
        // Both lanes must match, since one pair of values serves both. A bypassed sample, which
        // sets x1 to zero, can cause a mismatch.
        const DoublePair previous = (cache.key == x1).all() ? cache.value : vmath::lnCosh(x1);
        const DoublePair current = vmath::lnCosh(v);
        cache.key = v;
        cache.value = current;
        // One lane as an example: from x1 = 0 to v = 2 the mean is ln cosh(2) / 2 = 1.325 / 2,
        // about 0.66, where plain tanh(2) would give 0.96.
        mean = (current - previous) / step;
        // The close lane may have a step of zero and so a quotient of 0 / 0; the select replaces
        // that lane and keeps the other one's quotient.
        if (close.any()) {
            mean = select(close, vmath::tanh((x1 + v) * k(0.5)), mean);
        }
    }
    x1 = v;
    return narrow(mean - k(tanhBias));
}

// One fixed cutoff: tan of the prewarped frequency once (with the standard tan), the rest when
// the resonance moves.
double svfTan(double cutoff, double rate) noexcept {
    double fc = cutoff;
    // The upper limit scales with the rate: 20160 at 48000, 40320 at 96000. The function returns
    // the filter's g, not a frequency.
    if (fc > kMaxCutoffRatio * rate) {
        fc = kMaxCutoffRatio * rate;
    } else if (fc < kMinCutoff) {
        fc = kMinCutoff;
    }
    return std::tan(kPi * fc / rate);
}
// Gains of a trapezoidal state-variable filter, where r is the damping, 1 / Q. With g = 1 and r =
// 1, a1 is 1 / 3, and so are a2 and a3.
SvfCoefficients svfCoefficients(double g, double r) noexcept {
    const double a1 = 1.0 / (1.0 + g * (g + r));
    const double a2 = a1 * g;
    SvfCoefficients s;
    s.g = k(g);
    s.a1 = k(a1);
    s.a2 = k(a2);
    s.a3 = k(a2 * g);
    return s;
}

enum class SvfOutput { kLowPass, kBandPass };

FloatPair resonantSvf(Registers& r, FloatPair x, const SvfCoefficients& s, double feedback,
                      SvfOutput mode, double bandGain) noexcept {
    const DoublePair kf = k(feedback);
    // The low-pass memory goes through tanhOver before it is subtracted from the input, while lp
    // below uses the plain svfIc2.
    const DoublePair w = widen(x) - vmath::tanhOver(kf * r.svfIc2, kf);
    const DoublePair bp = s.a1 * r.svfIc1 + s.a2 * w;
    const DoublePair lp = r.svfIc2 + s.a2 * r.svfIc1 + s.a3 * w;
    // Trapezoidal update: new state = 2 * output - old state, so bp and lp must both be computed
    // from the old states first. finiteOrZero wraps the result because a NaN held here would feed
    // into the samples that follow.
    r.svfIc1 = finiteOrZero(k(2.0) * bp - r.svfIc1);
    r.svfIc2 = finiteOrZero(k(2.0) * lp - r.svfIc2);
    if (mode == SvfOutput::kLowPass) {
        return narrow(lp + k(kLowPassBandMix) * bp);
    }
    return narrow(k(bandGain) * bp);
}

// One-pole follower of |x| that closes a fraction of the gap per call, choosing attack or release
// for each lane. With env = 0.2, an input of -1 and a rate of 0.5, the result is 0.2 + 0.8 * 0.5 =
// 0.6. At double rate it steps twice per sample.
FloatPair followEnvelope(FloatPair env, FloatPair x, float attack, float release) noexcept {
    const FloatPair a = abs(x);
    const FloatPair rate = select(a > env, FloatPair::all(attack), FloatPair::all(release));
    return env + (a - env) * rate;
}

float biasTerm(float t) noexcept {
    return (t - kBiasCentre) * kBiasRange;
}

// The kernels. prepareBias runs when the smoothed bias or the rate moved, prepareDrive after it
// or when the drive moved; eval is one engine evaluation for both lanes.

struct WarmTape {
    static void prepareBias(StereoEngineCache& c, float t, float) noexcept {
        c.b = biasTerm(t);
        c.tanhBias = std::tanh(static_cast<double>(c.b));
    }
    static void prepareDrive(StereoEngineCache& c, float d) noexcept {
        using namespace engines::tape;
        c.gain = 1.0f + kGain * d;
        // Stored as a reciprocal so that eval multiplies; the floor keeps it at or below 1 /
        // kNormFloor.
        c.norm = 1.0f / std::max(std::tanh(1.0f + kNormDrive * d), kNormFloor);
    }
    static FloatPair eval(Registers& r, StereoEngineCache& c, FloatPair x) noexcept {
        return tanhAdaa(r.adaaX1, c.lnCosh, x, c.gain, c.b, c.tanhBias) * FloatPair::all(c.norm);
    }
};

struct HardClip {
    static void prepareBias(StereoEngineCache& c, float t, float) noexcept {
        c.b = biasTerm(t) * engines::clip::kBiasScale;
        // Despite the field's name this is the clipped bias, the value of the hard clip at c.b.
        // eval subtracts it, so a steady zero input gives zero.
        c.tanhBias = std::min(std::max(static_cast<double>(c.b), -1.0), 1.0);
    }
    static void prepareDrive(StereoEngineCache& c, float d) noexcept {
        c.gainD = 1.0 + engines::clip::kGain * static_cast<double>(d);
    }
    // Integral of the clip curve; the two pieces meet at 1/2 when |u| = 1. A segment from 0 to 2
    // gives (1.5 - 0) / 2 = 0.75, the mean of a ramp up to 1 and an equally long stretch at 1.
    static DoublePair antiderivative(DoublePair u) noexcept {
        const DoublePair a = abs(u);
        return select(a <= k(1.0), u * u * k(0.5), a - k(0.5));
    }
    static FloatPair eval(Registers& r, StereoEngineCache& c, FloatPair x) noexcept {
        const DoublePair v = k(c.gainD) * widen(x) + k(static_cast<double>(c.b));
        const DoublePair step = v - r.adaaX1;
        const PairMask close = abs(step) < k(kAdaaEpsilon);
        // Computed for both lanes without a branch; a zero step yields 0 / 0, which the select
        // below drops. This line and the next need the old adaaX1, so it is overwritten after
        // them.
        const DoublePair quotient = (antiderivative(v) - antiderivative(r.adaaX1)) / step;
        const DoublePair middle = clampTo((r.adaaX1 + v) * k(0.5), k(-1.0), k(1.0));
        r.adaaX1 = v;
        return narrow(select(close, middle, quotient) - k(c.tanhBias));
    }
};

struct SubSlam {
    static void prepareBias(StereoEngineCache& c, float t, float) noexcept {
        c.b = engines::slam::kBiasScale * biasTerm(t);
        c.tanhBias = std::tanh(static_cast<double>(c.b));
    }
    static void prepareDrive(StereoEngineCache& c, float d) noexcept {
        using namespace engines::slam;
        c.bend = kBend * d;
        c.gain = kGain * d + kGainBase;
        c.norm = 1.0f + kMakeUp * d;
    }
    static FloatPair eval(Registers& r, StereoEngineCache& c, FloatPair x) noexcept {
        // The squared term is even and pushes both halves of the wave the same way: with bend =
        // 0.4, inputs of 0.5 and -0.5 become 0.6 and -0.4. The averaging runs over this bent
        // value.
        const FloatPair v = x + x * x * FloatPair::all(c.bend);
        return FloatPair::all(c.norm) * tanhAdaa(r.adaaX1, c.lnCosh, v, c.gain, c.b, c.tanhBias);
    }
};

struct CreamyFilt {
    static void prepareBias(StereoEngineCache& c, float t, float fsE) noexcept {
        using namespace engines::creamy;
        const float tone = clampf(t, kToneMin, kToneMax);
        // The frequency is kCutoffBase * kCutoffSpan^tone, but the field keeps the tan of its
        // clamped value. prepareDrive builds fixedSvf from it.
        c.cutoff = svfTan(kCutoffBase * std::pow(kCutoffSpan, double{tone}), fsE);
        c.rate = fsE;
    }
    static void prepareDrive(StereoEngineCache& c, float d) noexcept {
        using namespace engines::creamy;
        const double dd = d;
        c.gain = kGain * d + 1.0f;
        c.feedback = kFeedbackDrive * dd + 1.0;
        c.outGain = kOutGain * d + kOutBase;
        c.fixedSvf = svfCoefficients(c.cutoff, 1.0 / std::max(kQDrive * dd + kQBase, kMinQ));
    }
    static FloatPair eval(Registers& r, StereoEngineCache& c, FloatPair x) noexcept {
        // Saturation, low-pass and a second saturation in series. The bias control moves the
        // cutoff here rather than the curve, so there is no offset to subtract.
        const FloatPair e = tanhAdaa(r.adaaX1, c.lnCosh, x, c.gain, 0.0f, 0.0);
        const FloatPair l = resonantSvf(r, e, c.fixedSvf, c.feedback, SvfOutput::kLowPass, 0.0);
        const FloatPair shaped = narrow(vmath::tanh(widen(FloatPair::all(c.outGain) * l)));
        return FloatPair::all(engines::creamy::kOutput) * shaped;
    }
};

// Coefficients for an envelope-swept cutoff base * span^sweep. The prewarped tan depends on the
// sweep alone and is reused while the sweep holds still (it often rests at its upper limit);
// the rest follows the resonance, which moves with the drive.
SvfCoefficients sweptCoefficients(StereoEngineCache& c, DoublePair sweep, double base,
                                  double lnSpan) noexcept {
    // One moved lane redoes both. The base, the span and the rate are not part of this key, so
    // runPaired has to reset keySweep when the engine or the rate changes.
    if (!(c.keySweep == sweep).all()) {
        c.keySweep = sweep;
        const DoublePair hi = k(kMaxCutoffRatio * c.rate);
        // exp(sweep * ln span) equals span^sweep: with a base of 100 and a span of 100, a sweep of
        // 0.5 gives 1000.
        const DoublePair cutoff = k(base) * vmath::exp(sweep * k(lnSpan));
        const DoublePair fc =
            select(cutoff > hi, hi, select(cutoff < k(kMinCutoff), k(kMinCutoff), cutoff));
        c.sweptG = vmath::tan(k(kPi) * fc / k(c.rate));
    }
    SvfCoefficients s;
    s.g = c.sweptG;
    s.a1 = k(1.0) / (k(1.0) + s.g * (s.g + k(c.resonanceR)));
    s.a2 = s.a1 * s.g;
    s.a3 = s.a2 * s.g;
    return s;
}

struct AcidScream {
    static void prepareBias(StereoEngineCache& c, float t, float fsE) noexcept {
        // The bias control sets the resting point of the filter sweep; eval adds the envelope to
        // it and clamps the sum.
        c.sweepTone = engines::acid::kSweepTone * static_cast<double>(t);
        c.rate = fsE;
    }
    static void prepareDrive(StereoEngineCache& c, float d) noexcept {
        using namespace engines::acid;
        c.gain = kGain * d + 1.0f;
        c.resonanceR = 1.0 / std::max(static_cast<double>(kQDrive * d + kQBase), kMinQ);
        c.feedback = static_cast<double>(kFeedbackDrive * d + kFeedbackBase);
        c.outGain = kPositiveDrive * d + kPositiveBase;
        c.norm = kNegativeDrive * d + kNegativeBase;
    }
    static FloatPair eval(Registers& r, StereoEngineCache& c, FloatPair x) noexcept {
        using namespace engines::acid;
        r.env = followEnvelope(r.env, x, kAttack, kRelease);
        const DoublePair sweep =
            clampTo(k(c.sweepTone) + k(kSweepEnv) * widen(r.env), k(kSweepMin), k(kSweepMax));
        const SvfCoefficients s = sweptCoefficients(c, sweep, kCutoffBase, c.lnSpan);
        const FloatPair l =
            resonantSvf(r, FloatPair::all(c.gain) * x, s, c.feedback, SvfOutput::kLowPass, 0.0);
        // Only the side the samples are on: the filtered signal keeps its sign for a while, so
        // the branch is well predicted.
        const FloatMask positive = l >= FloatPair::all(0.0f);
        FloatPair up = l;
        FloatPair down = l;
        if (positive.any()) {
            up = FloatPair::all(kPositiveLevel) *
                 narrow(vmath::atan(widen(FloatPair::all(c.outGain) * l)));
        }
        if (!positive.all()) {
            down = narrow(vmath::tanh(widen(FloatPair::all(c.norm) * l)));
        }
        // atan and tanh are both 0 at 0, so the halves join without a jump and no bias offset
        // needs subtracting. A lane's unused half may still hold the unshaped l, which is
        // discarded here.
        return select(positive, up, down);
    }
};

struct Transformer {
    static void prepareBias(StereoEngineCache& c, float t, float) noexcept {
        c.biasD = engines::xfmr::kBiasScale * static_cast<double>(biasTerm(t));
        c.tanhBias = std::tanh(c.biasD);
    }
    static void prepareDrive(StereoEngineCache& c, float d) noexcept {
        using namespace engines::xfmr;
        const double dd = d;
        c.gainD = kGain * dd + 1.0;
        c.modLinear = kModLinear * dd;
        c.modSquare = kModSquare * dd;
    }
    static FloatPair eval(Registers& r, StereoEngineCache& c, FloatPair x) noexcept {
        using namespace engines::xfmr;
        const DoublePair v = k(c.gainD) * widen(x);
        // A leaky memory of the saturated signal, updated before w so that the current sample
        // already counts in it.
        r.xfmrLp = finiteOrZero(k(kFollowRate) * vmath::tanh(k(kFollowGain) * v) +
                                k(kFollowKeep) * r.xfmrLp);
        // Squaring the memory loses its sign, so signOf(v) ties the direction of that term to the
        // current input.
        const DoublePair w = v + k(c.modLinear) * r.xfmrLp +
                             k(c.modSquare) * (r.xfmrLp * r.xfmrLp) * signOf(v) + k(c.biasD);
        return narrow(vmath::tanh(w) - k(c.tanhBias));
    }
};

struct ResoGrind {
    static void prepareBias(StereoEngineCache& c, float t, float fsE) noexcept {
        c.sweepTone = engines::grind::kSweepTone * static_cast<double>(t);
        c.b = engines::grind::kBiasScale * biasTerm(t);
        c.tanhBias = std::tanh(static_cast<double>(c.b));
        c.rate = fsE;
    }
    static void prepareDrive(StereoEngineCache& c, float d) noexcept {
        using namespace engines::grind;
        c.resonanceR = 1.0 / std::max(static_cast<double>(kQDrive * d + kQBase), kMinQ);
        c.feedback = static_cast<double>(kFeedbackDrive * d + kFeedbackBase);
        c.bandGain = kBandPassGain + kBandPassDriveGain * static_cast<double>(d);
        c.outGain = kResoDrive * d + kResoBase;
        c.norm = kDryDrive * d + 1.0f;
        c.gain = kShapeDrive * d + kShapeBase;
    }
    static FloatPair eval(Registers& r, StereoEngineCache& c, FloatPair x) noexcept {
        using namespace engines::grind;
        // The follower listens to the dry input, not to the filter output, so resonance does not
        // act back on the sweep.
        r.env = followEnvelope(r.env, x, kAttack, kRelease);
        const DoublePair sweep =
            clampTo(k(c.sweepTone) + k(kSweepEnv) * widen(r.env), k(kSweepMin), k(kSweepMax));
        const SvfCoefficients s = sweptCoefficients(c, sweep, kCutoffBase, c.lnSpan);
        const FloatPair l = resonantSvf(r, x, s, c.feedback, SvfOutput::kBandPass, c.bandGain);
        // outGain weighs the band-pass part and norm the dry part; both are then shaped together,
        // with c.gain as the shaper's own gain.
        const FloatPair mixed = FloatPair::all(c.outGain) * l + FloatPair::all(c.norm) * x;
        return tanhAdaa(r.adaaX1, c.lnCosh, mixed, c.gain, c.b, c.tanhBias);
    }
};

struct Chebyshev {
    static void prepareBias(StereoEngineCache& c, float t, float) noexcept {
        // A bias of 0.25 gives a weight of 0.25 to the odd harmonics and 0.75 to the even ones.
        // prepareDrive multiplies both by the drive.
        c.wOdd = clampf(t, 0.0f, 1.0f);
        c.wEven = clampf(1.0f - t, 0.0f, 1.0f);
    }
    static void prepareDrive(StereoEngineCache& c, float d) noexcept {
        using namespace engines::cheb;
        c.gain = kGain * d + 1.0f;
        c.evenWeight = d * c.wEven;
        c.oddWeight = d * c.wOdd;
        c.outGain = kShapeDrive * d + kShapeBase;
    }
    static FloatPair eval(Registers& r, StereoEngineCache& c, FloatPair x) noexcept {
        using namespace engines::cheb;
        const auto f = [](float v) {
            return FloatPair::all(v);
        };
        // Chebyshev polynomials are bounded by 1 only for inputs within [-1, 1]; at u = 2, t5
        // would already be 512 - 160 + 10 = 362.
        const FloatPair u = clampTo(f(c.gain) * x, f(-1.0f), f(1.0f));
        const FloatPair u2 = u * u;
        const FloatPair u3 = u2 * u;
        const FloatPair u4 = u2 * u2;
        const FloatPair u5 = u4 * u;
        const FloatPair t2 = f(2.0f) * u2 - f(1.0f);
        const FloatPair t3 = f(4.0f) * u3 - f(3.0f) * u;
        const FloatPair t4 = f(8.0f) * u4 - f(8.0f) * u2 + f(1.0f);
        const FloatPair t5 = f(16.0f) * u5 - f(20.0f) * u3 + f(5.0f) * u;
        // At u = 0, t2 is -1 and t4 is 1. The added constants cancel this, so silence stays at
        // zero without a bias correction.
        const FloatPair v =
            u + f(c.evenWeight) * (f(kEven2) * (t2 + f(1.0f)) + f(kEven4) * (t4 - f(1.0f))) +
            f(c.oddWeight) * (f(kOdd5) * t5 + f(kOdd3) * t3);
        return tanhAdaa(r.adaaX1, c.lnCosh, v, c.outGain, 0.0f, 0.0);
    }
};

template <class Kernel>
void runPaired(int engine, BandState& band, StereoEngineCache& c, const StageRun& run, bool hq,
               float fs) noexcept {
    const bool doubled = hq && runsDoubleRate(engine);
    const float fsE = doubled ? 2.0f * fs : fs;
    // Kernels use the same fields for different things, so after an engine change the bias, drive
    // and sweep values must be rebuilt. The lnCosh cache can stay, as it is checked against its
    // own key.
    if (c.keyEngine != engine) {
        c.keyEngine = engine;
        c.keyBias = kUnset;
        c.keyDrive = kUnset;
        c.keySweep = DoublePair::all(-1.0);
    }
    // keyDrive needs no reset here: the unset keyBias makes the next driven sample run
    // prepareBias, and that step unsets keyDrive.
    if (c.keyRate != fsE) {
        c.keyRate = fsE;
        c.keyBias = kUnset;
        c.keySweep = DoublePair::all(-1.0);
    }
    Registers r(band);
    for (int i = 0; i < run.count; ++i) {
        const float d = run.drive[i];
        const FloatPair x = FloatPair::of(run.xL[i], run.xR[i]);
        // Bypassed samples leave the DC blocker, filter and envelope memory standing still. With
        // adaaX1 at zero, the next driven sample averages from zero, while prevIn keeps following
        // the input.
        if (d <= kBypassDrive) {
            r.adaaX1 = DoublePair::zero();
            r.prevIn = widen(x);
            run.yL[i] = run.xL[i];
            run.yR[i] = run.xR[i];
            continue;
        }
        const float t = run.bias[i];
        // Bias comes before drive: CreamyFilt::prepareDrive reads cutoff, and
        // Chebyshev::prepareDrive reads wEven and wOdd, which prepareBias sets. That is why a
        // moved bias also unsets keyDrive.
        if (t != c.keyBias) {
            Kernel::prepareBias(c, t, fsE);
            c.keyBias = t;
            c.keyDrive = kUnset;
        }
        if (d != c.keyDrive) {
            Kernel::prepareDrive(c, d);
            c.keyDrive = d;
        }
        FloatPair y;
        if (doubled) {
            // Linear interpolation, for example 0.4 between 0.2 and 0.6. The first eval has its
            // own statement because both calls advance the registers, and C++ does not fix the
            // order in which the operands of + are evaluated.
            const FloatPair mid = (narrow(r.prevIn) + x) * FloatPair::all(0.5f);
            const FloatPair first = Kernel::eval(r, c, mid);
            y = FloatPair::all(0.5f) * (first + Kernel::eval(r, c, x));
        } else {
            y = Kernel::eval(r, c, x);
        }
        // Kept at single rate too, so that turning hq on finds the right previous sample.
        r.prevIn = widen(x);
        const DoublePair wide = widen(y);
        // High-pass at the base rate, after the two half-steps are averaged. It removes the offset
        // an asymmetric curve produces under signal; subtracting tanhBias cancels only the one at
        // silence.
        const DoublePair u = finiteOrZero(wide - r.dcX1 + k(kDcBlockerPole) * r.dcY1);
        r.dcX1 = wide;
        r.dcY1 = u;
        const FloatPair out = narrow(u);
        run.yL[i] = out.left();
        run.yR[i] = out.right();
    }
    r.store(band);
}

// The cache is not involved, so its keys still describe the last paired engine and remain valid
// for a return to it.
void runPerChannel(int engine, BandState& band, const StageRun& run, bool hq, float fs) noexcept {
    for (int i = 0; i < run.count; ++i) {
        run.yL[i] = runEngineStage(engine, band.left, run.xL[i], run.drive[i], run.bias[i], hq, fs);
        run.yR[i] =
            runEngineStage(engine, band.right, run.xR[i], run.drive[i], run.bias[i], hq, fs);
    }
}

} // namespace

// Taking the logs once per cache lets sweptCoefficients use an exp per sweep change instead of a
// general power.
StereoEngineCache::StereoEngineCache() noexcept
    : lnSpanAcid(std::log(engines::acid::kCutoffSpan)),
      lnSpanGrind(std::log(engines::grind::kCutoffSpan)) {}

VANTOR_HOT_PATH
void runStereoEngineStage(int engine, BandState& band, StereoEngineCache& cache,
                          const StageRun& run, bool hq, float fs) noexcept {
    // A run without drive passes its input; only the bypass bookkeeping remains.
    const bool bypassed =
        std::all_of(run.drive, run.drive + run.count, [](float d) { return d <= kBypassDrive; });
    // all_of is true for an empty run, so the count test keeps [run.count - 1] from reading before
    // the arrays. An empty run goes on to the switch, where no sample is processed.
    if (bypassed && run.count > 0) {
        std::copy_n(run.xL, run.count, run.yL);
        std::copy_n(run.xR, run.count, run.yR);
        // The end state that the bypass branch of runPaired would leave after the last sample.
        band.left.adaaX1 = 0.0;
        band.right.adaaX1 = 0.0;
        band.left.prevIn = run.xL[run.count - 1];
        band.right.prevIn = run.xR[run.count - 1];
        return;
    }
    switch (engine) {
    case model::kWarmTape:
        runPaired<WarmTape>(engine, band, cache, run, hq, fs);
        break;
    case model::kHardClip:
        runPaired<HardClip>(engine, band, cache, run, hq, fs);
        break;
    case model::kSubSlam:
        runPaired<SubSlam>(engine, band, cache, run, hq, fs);
        break;
    case model::kCreamyFilt:
        runPaired<CreamyFilt>(engine, band, cache, run, hq, fs);
        break;
    case model::kAcidScream:
        // Must be set before the kernel runs: both swept engines read lnSpan, and each has a span
        // of its own.
        cache.lnSpan = cache.lnSpanAcid;
        runPaired<AcidScream>(engine, band, cache, run, hq, fs);
        break;
    case model::kTransformer:
        runPaired<Transformer>(engine, band, cache, run, hq, fs);
        break;
    case model::kResoGrind:
        cache.lnSpan = cache.lnSpanGrind;
        runPaired<ResoGrind>(engine, band, cache, run, hq, fs);
        break;
    case model::kChebyshev:
        runPaired<Chebyshev>(engine, band, cache, run, hq, fs);
        break;
    default:
        runPerChannel(engine, band, run, hq, fs);
        break;
    }
}

} // namespace vantor::dsp
