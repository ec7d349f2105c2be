// The straightforward evaluation of the processor, one stage after the other for each sample,
// kept to check the optimised DriveProcessor against.
#include "reference_processor.h"

#include "dsp/blocks/dyn_law.h"
#include "dsp/blocks/envelope_follower.h"
#include "dsp/blocks/one_pole.h"
#include "dsp/sample_rate.h"
#include "model/engine_list.h"
#include "model/parameter_ids.h"
#include "model/parameter_mapping.h"
#include "reference/engine_reference.h"

#include <algorithm>
#include <cmath>

namespace vantor::test {

namespace {

using dsp::StereoBiquad;

// Transposed direct form II; a non-finite output (only possible from corrupted state) reads as
// 0 for this sample while the states keep what was computed.
double section(const StereoBiquad& q, double x, double& s1, double& s2) noexcept {
    const double y = q.b0 * x + s1;
    // s1 needs the s2 of the previous sample, so it is updated before s2 is overwritten.
    s1 = q.b1 * x - q.a1 * y + s2;
    s2 = q.b2 * x - q.a2 * y;
    return std::isfinite(y) ? y : 0.0;
}
// left and right share the coefficients of a section but advance separate state pairs, so each may
// run just once per sample and section.
double left(StereoBiquad& q, double x) noexcept {
    return section(q, x, q.s1L, q.s2L);
}
double right(StereoBiquad& q, double x) noexcept {
    return section(q, x, q.s1R, q.s2R);
}

// Picks the channel by its step function, so that weigh and splitSample hold one formula for both
// sides and only the states differ.
struct Channel {
    double (*step)(StereoBiquad&, double) noexcept;
};

// Soft bus clipper: f(u) = u up to the knee T, then T + c tanh((|u| - T) / c) with its sign,
// averaged over each step through its antiderivative.
constexpr double kKnee = 0.65;
// Knee plus span, 0.65 + 0.316 = 0.966, is the magnitude the curve approaches for large input.
constexpr double kSpan = 0.316;
// Below this step size the quotient in busClip would divide one rounding-dominated difference by
// another.
constexpr double kClipEpsilon = 1e-5;

// The curve at a single point, needed only where two successive samples almost coincide. An input
// of 1.0 gives 0.65 + 0.316 tanh(1.108), about 0.904.
double clipShape(double u) noexcept {
    const double a = std::fabs(u);
    if (a <= kKnee) {
        return u;
    }
    const double y = kKnee + kSpan * std::tanh((a - kKnee) / kSpan);
    return u >= 0.0 ? y : -y;
}
// Integral of clipShape from 0 to u. The curve is odd, so its integral is even and needs no sign.
// Both branches give 0.65 * 0.65 / 2 = 0.21125 at the knee; a jump there would show up as a spike
// in busClip's quotient.
double clipAntiderivative(double u) noexcept {
    const double a = std::fabs(u);
    if (a <= kKnee) {
        return u * u * 0.5;
    }
    const double r = (a - kKnee) / kSpan;
    // r + log((exp(-2r) + 1) / 2) equals log(cosh(r)) but stays finite for large r, where cosh
    // itself would overflow.
    return kSpan * kSpan * (r + std::log((std::exp(-2.0 * r) + 1.0) * 0.5)) + kKnee * kKnee * 0.5 +
           (a - kKnee) * kKnee;
}
float busClip(float sample, double& x1) noexcept {
    const double u = sample;
    double y;
    // With both ends of the step below the knee the sample passes unchanged instead of being
    // averaged: from 0.2 to 0.6 this returns 0.6, while the quotient would give 0.4.
    if (std::fabs(u) <= kKnee && std::fabs(x1) <= kKnee) {
        y = u;
    } else if (std::fabs(u - x1) < kClipEpsilon) {
        y = clipShape((u + x1) * 0.5);
    } else {
        // Mean height of the curve between the two samples. A step from 0 to 1 gives about 0.49,
        // although the curve itself stands at 0.904 for an input of 1.
        y = (clipAntiderivative(u) - clipAntiderivative(x1)) / (u - x1);
    }
    // The history holds the input before clipping, since the next step is measured along the input
    // axis.
    x1 = u;
    return static_cast<float>(y);
}

// Input cleaning: non-finite and subnormal-sized samples read as 0, the rest within +-1e5.
float readInput(float v) noexcept {
    // The finite test has to come first: comparisons with NaN are false, so the clamp below would
    // hand a NaN through.
    if (!std::isfinite(v) || std::fabs(v) < 1e-30f) {
        return 0.0f;
    }
    return std::min(std::max(v, -1e5f), 1e5f);
}
float limitOutput(float v) noexcept {
    return std::isfinite(v) ? std::min(std::max(v, -4.0f), 4.0f) : 0.0f;
}
// Instant rise; otherwise a fall by 0.86 per block towards the block peak.
void followMeter(std::atomic<float>& meter, float peak) noexcept {
    // Load and store are separate operations, so the meter relies on having a single writer. From
    // 1.0 with a block peak of 0.5 it falls to 0.86 + 0.07 = 0.93; the fall is counted in blocks,
    // not in time.
    const float m = meter.load();
    meter.store(peak > m ? peak : 0.86f * m + (1.0f - 0.86f) * peak);
}
// Amplitude gain, 10^(dB / 20): 20 dB gives 10 and 0 dB gives 1.
float dbGain(float db) noexcept {
    return std::pow(10.0f, db * 0.05f);
}

// The K-weighted sample of one channel: both stages, each narrowed to float.
float weigh(StereoBiquad& stage1, StereoBiquad& stage2, float x, Channel c) noexcept {
    const auto s1 = static_cast<float>(c.step(stage1, x));
    return static_cast<float>(c.step(stage2, s1));
}

// Targets for one block. The continuous ones are approached sample by sample in processBlock and
// processBand, while the switches and the engine index apply from the block's first sample.
struct Decoded {
    float inGain;
    float outGain;
    float mix;
    bool hq;
    bool subMono;
    bool match;
    bool clip;
    std::array<dsp::BandTargets, dsp::kBands> targets;
    bool anySolo;
    bool anyActive;
};

// The block's settings straight from the parameter mappings.
Decoded decode(const float* raw, dsp::BandSplitter& splitter, double fs,
               std::array<dsp::BandState, dsp::kBands>& bands) noexcept {
    std::array<float, model::kParameterCount> p{};
    for (std::size_t i = 0; i < p.size(); ++i) {
        // Non-finite values read as 0, so +infinity becomes 0 and not 1. Adding 0.0f turns a
        // negative zero into a positive one.
        p[i] = std::isfinite(raw[i]) ? model::clampUnit(raw[i]) + 0.0f : 0.0f;
    }
    // Decoding also acts on the processor: it retunes the splitter here and may clear engine
    // states below, so it has to run before the block's first sample.
    splitter.setFrequencies(model::xover1Hz(p[model::kXOver1]), model::xover2Hz(p[model::kXOver2]),
                            model::xover3Hz(p[model::kXOver3]), fs);
    Decoded d{};
    d.inGain = dbGain(model::inGainDb(p[model::kInGain]));
    d.outGain = dbGain(model::outGainDb(p[model::kOutput]));
    d.mix = p[model::kMasterMix];
    d.hq = model::switchOn(p[model::kOversmp]);
    d.subMono = model::switchOn(p[model::kSubMono]);
    d.match = model::switchOn(p[model::kMatch]);
    d.clip = model::switchOn(p[model::kBusClip]);
    // The centre position is neutral and the ends shift every band's drive by -0.7 or +0.7.
    const float allDrive = (p[model::kAllDrv] - 0.5f) * 1.4f;
    for (int n = 0; n < dsp::kBands; ++n) {
        const auto band = [&](int slot) {
            return p[static_cast<std::size_t>(model::bandParameter(n, slot))];
        };
        dsp::BandTargets& t = d.targets[static_cast<std::size_t>(n)];
        t.engine = model::engineIndex(band(model::kSlotTyp), model::kEngineCount);
        const float drive = band(model::kSlotDrv);
        // A band at zero drive stays at exactly 0 unless the common offset is positive. With the
        // offset at 0.35, a drive of 0.6 becomes 0.95, one of 0.8 is clamped to 1, and one of 0 is
        // lifted to 0.35.
        t.drive = drive <= 0.001f && allDrive <= 0.0f ? 0.0f : model::clampUnit(drive + allDrive);
        t.biasRaw = band(model::kSlotBias);
        // Maps 0..1 to -1..1, with 0.5 as the neutral centre.
        t.dyn = (band(model::kSlotDyn) - 0.5f) * 2.0f;
        t.mix = band(model::kSlotMix);
        t.level = dbGain(model::outGainDb(band(model::kSlotLvl)));
        // Runs from 0 (mono) through 1 at the parameter's centre (unchanged) to 2 (doubled side
        // signal).
        t.width = 2.0f * band(model::kSlotWid);
        t.solo = model::switchOn(band(model::kSlotSolo));
        t.mute = model::switchOn(band(model::kSlotMute));
        d.anySolo = d.anySolo || t.solo;
        // Solo and mute are not considered here, so a muted band with drive and mix still counts
        // as active.
        d.anyActive = d.anyActive || (t.drive > 0.001f && t.mix > 0.001f);

        dsp::BandState& state = bands[static_cast<std::size_t>(n)];
        // A new engine must not start from the state its predecessor left behind. Only the engine
        // states are cleared; the envelope and the smoothed values run on.
        if (state.lastEngine != t.engine) {
            dsp::resetEngineState(state.left);
            dsp::resetEngineState(state.right);
            state.lastEngine = t.engine;
        }
    }
    return d;
}

} // namespace

// Splits at X2 first, then the lower half at X1 and the upper half at X3. Work is done in double,
// and only the finished outputs are narrowed to float.
void splitSample(dsp::BandSplitter& s, float inL, float inR, SplitSample& out) noexcept {
    const Channel channels[] = {{left}, {right}};
    const float in[] = {inL, inR};
    for (int ch = 0; ch < 2; ++ch) {
        const auto step = channels[ch].step;
        const double x = in[ch];
        // The inner call is the first section of the cascade. Every call advances its section's
        // state, so low and high are computed once and reused.
        const double low = step(s.splitX2.lp2, step(s.splitX2.lp1, x));
        const double high = step(s.splitX2.hp2, step(s.splitX2.hp1, x));
        const double band1 = step(s.splitX1.lp2, step(s.splitX1.lp1, low));
        const double band2 = step(s.splitX1.hp2, step(s.splitX1.hp1, low));
        // Each half also passes a section for the crossover it is not split at: the upper half for
        // X1 here, bands 0 and 1 for X3 below. All four bands have thus met all three crossover
        // points.
        const double upper = step(s.apHighX1, high);
        std::array<float, dsp::kSplitBandCount>& bands = ch == 0 ? out.bandL : out.bandR;
        bands[0] = static_cast<float>(step(s.apBand1X3, band1));
        bands[1] = static_cast<float>(step(s.apBand2X3, band2));
        bands[2] = static_cast<float>(step(s.splitX3.lp2, step(s.splitX3.lp1, upper)));
        bands[3] = static_cast<float>(step(s.splitX3.hp2, step(s.splitX3.hp1, upper)));
        // The dry path starts from the input, not from the sum of the bands, and passes one
        // section per crossover point.
        const float dry = static_cast<float>(step(s.apDryX3, step(s.apDryX2, step(s.apDryX1, x))));
        (ch == 0 ? out.dryL : out.dryR) = dry;
    }
}

BandOutput processBand(int n, dsp::BandState& band, const dsp::BandTargets& target, bool anySolo,
                       const dsp::BandCoefficients& k, float xL, float xR, bool hq, bool subMono,
                       float fs) noexcept {
    // Mute wins over solo: a band with both set is silent.
    const bool gated = target.mute || (anySolo && !target.solo);
    dsp::smoothToward(band.driveS, target.drive, k.aParam);
    dsp::smoothToward(band.biasS, target.biasRaw, k.aParam);
    dsp::smoothToward(band.mixS, target.mix, k.aParam);
    dsp::smoothToward(band.levelS, target.level, k.aParam);
    dsp::smoothToward(band.widthS, target.width, k.aParam);
    // Gating fades the band instead of cutting it, and the chain below keeps running meanwhile, so
    // its states are current when the band returns.
    dsp::smoothToward(band.activeS, gated ? 0.0f : 1.0f, k.aParam);

    const float e = (std::fabs(xL) + std::fabs(xR)) * 0.5f;
    // Both channels feed one envelope, so the dynamics act on them equally and do not shift the
    // stereo image.
    band.env = dsp::followEnvelope(band.env, e, k.aEnvAttack, k.aEnvRelease);
    const dsp::DynOutput<float> d =
        dsp::applyDyn(dsp::dynSettings(n, target, k), band.driveS, band.env, band.slamGain);
    band.effectiveDrive = d.drive;

    // d.g and d.o scale the signal going into the engine, d.m the result. The channels share drive
    // and bias but keep their own engine state.
    const float wL = d.m * dsp::runEngineStage(target.engine, band.left, d.g * xL * d.o, d.drive,
                                               band.biasS, hq, fs);
    const float wR = d.m * dsp::runEngineStage(target.engine, band.right, d.g * xR * d.o, d.drive,
                                               band.biasS, hq, fs);

    const float bL = xL + (wL - xL) * band.mixS;
    const float bR = xR + (wR - xR) * band.mixS;
    // Only the lowest band can be forced to mono. widthS itself keeps following its target, so it
    // is up to date when the switch goes off.
    const float width = (n == 0 && subMono) ? 0.0f : band.widthS;
    const float mid = (bL + bR) * 0.5f;
    // With bL = 0.8 and bR = 0.2, mid is 0.5 and side 0.3 at width 1, which restores both; width 2
    // gives 1.1 and -0.1, width 0 gives 0.5 twice.
    const float side = (bL - bR) * 0.5f * width;
    const float outL = (mid + side) * band.levelS * band.activeS;
    const float outR = (mid - side) * band.levelS * band.activeS;
    // Taken after level and gate, so a muted band's meter falls. The maximum builds up until
    // processBlock clears it for the next block.
    band.peak = std::max(band.peak, (std::fabs(outL) + std::fabs(outR)) * 0.5f);
    return {outL, outR};
}

ReferenceProcessor::ReferenceProcessor() noexcept {
    prepare(dsp::kDefaultSampleRate);
}

void ReferenceProcessor::prepare(double sampleRate) noexcept {
    // The rate is clamped before anything is derived from it. The splitter gets it later, through
    // decode in each block.
    fs = dsp::clampSampleRate(sampleRate);
    coefficients.aParam = dsp::onePoleCoefficient(fs, 0.008);
    coefficients.aEnvAttack = dsp::onePoleCoefficient(fs, 0.004);
    coefficients.aEnvRelease = dsp::onePoleCoefficient(fs, 0.065);
    coefficients.aSlamAttack = dsp::onePoleCoefficient(fs, 0.0025);
    coefficients.aSlamRelease = dsp::onePoleCoefficient(fs, 0.042);
    matcher.prepare(fs);
    reset();
}

// Returns the audio state to its start but leaves the meters and the scope data as they are. The
// smoothed gains restart at 1 and glide to their targets in the next block.
void ReferenceProcessor::reset() noexcept {
    splitter.clearState();
    aligner.reset();
    matcher.reset();
    for (dsp::BandState& band : bands) {
        band = dsp::BandState{};
    }
    clipX1L = 0.0;
    clipX1R = 0.0;
    inGainS = 1.0f;
    outGainS = 1.0f;
    mixS = 1.0f;
}

void ReferenceProcessor::processBlock(const float* inL, const float* inR, float* outL, float* outR,
                                      int sampleFrames, const float* parameters) noexcept {
    // Returns before any state, meter or output is touched.
    if (inL == nullptr || outL == nullptr || parameters == nullptr || sampleFrames <= 0) {
        return;
    }
    if (inR == nullptr) {
        inR = inL;
    }
    if (outR == nullptr) {
        // Both channels then write to the same buffer, and the right one, written last, remains.
        outR = outL;
    }
    const Decoded block = decode(parameters, splitter, fs, bands);
    const float dryTarget = block.anyActive ? 0.5f : 0.0f;
    const float rate = static_cast<float>(fs);
    // While MATCH is off its state is cleared in each block, so switching it on starts afresh.
    if (!block.match) {
        matcher.reset();
    }

    float pkInL = 0.0f;
    float pkInR = 0.0f;
    float pkOutL = 0.0f;
    float pkOutR = 0.0f;
    for (dsp::BandState& band : bands) {
        band.peak = 0.0f;
    }
    // Masking wraps the index only if kScopeLength is a power of two.
    int scope = analysisData.scopeWriteIndex.load() & (dsp::kScopeLength - 1);

    for (int j = 0; j < sampleFrames; ++j) {
        const auto index = static_cast<std::size_t>(j);
        dsp::smoothToward(inGainS, block.inGain, coefficients.aParam);
        dsp::smoothToward(outGainS, block.outGain, coefficients.aParam);
        dsp::smoothToward(mixS, block.mix, coefficients.aParam);

        // Both inputs are read before either output is written below, which lets the caller
        // process in place.
        const float xL = readInput(inL[index]);
        const float xR = readInput(inR[index]);
        const float gL = inGainS * xL;
        const float gR = inGainS * xR;
        pkInL = std::max(pkInL, std::fabs(gL));
        pkInR = std::max(pkInR, std::fabs(gR));

        SplitSample split;
        splitSample(splitter, gL, gR, split);
        float dryL = split.dryL;
        float dryR = split.dryR;
        aligner.process(dryL, dryR, dryTarget);

        float sumL = 0.0f;
        float sumR = 0.0f;
        for (int n = 0; n < dsp::kBands; ++n) {
            const auto b = static_cast<std::size_t>(n);
            const BandOutput o =
                processBand(n, bands[b], block.targets[b], block.anySolo, coefficients,
                            split.bandL[b], split.bandR[b], block.hq, block.subMono, rate);
            sumL += o.left;
            sumR += o.right;
        }

        if (block.match) {
            // The input is weighed before the input gain and the wet sum before MATCH's own gain,
            // so the gain does not feed back into its measurement.
            const float kL = weigh(matcher.inStage1, matcher.inStage2, xL, {left});
            const float kR = weigh(matcher.inStage1, matcher.inStage2, xR, {right});
            const float oL = weigh(matcher.outStage1, matcher.outStage2, sumL, {left});
            const float oR = weigh(matcher.outStage1, matcher.outStage2, sumR, {right});
            matcher.step(kL, kR, oL, oR);
            sumL *= matcher.gain;
            sumR *= matcher.gain;
        }
        if (block.clip) {
            sumL = busClip(sumL, clipX1L);
            sumR = busClip(sumR, clipX1R);
        } else {
            // The clipper's history follows the signal while the clipper is off; otherwise its
            // first step after switching on would start from a stale sample.
            clipX1L = sumL;
            clipX1R = sumR;
        }

        const float yL = limitOutput((dryL + (sumL - dryL) * mixS) * outGainS);
        const float yR = limitOutput((dryR + (sumR - dryR) * mixS) * outGainS);
        outL[index] = yL;
        outR[index] = yR;
        pkOutL = std::max(pkOutL, std::fabs(yL));
        pkOutR = std::max(pkOutR, std::fabs(yR));
        const auto s = static_cast<std::size_t>(scope);
        analysisData.scopeIn[s].store((xL + xR) * 0.5f);
        analysisData.scopeOut[s].store((yL + yR) * 0.5f);
        scope = (scope + 1) & (dsp::kScopeLength - 1);
    }

    splitter.flushTinyStates();
    matcher.flushTinyStates();
    dsp::flushTiny(aligner.delayS);
    dsp::flushTiny(mixS);
    for (int n = 0; n < dsp::kBands; ++n) {
        const auto b = static_cast<std::size_t>(n);
        dsp::flushTinyState(bands[b], block.targets[b].engine == model::kCyberComb);
    }

    analysisData.scopeWriteIndex.store(scope);
    followMeter(analysisData.inMeterL, pkInL);
    followMeter(analysisData.inMeterR, pkInR);
    followMeter(analysisData.outMeterL, pkOutL);
    followMeter(analysisData.outMeterR, pkOutR);
    for (int n = 0; n < dsp::kBands; ++n) {
        const auto b = static_cast<std::size_t>(n);
        followMeter(analysisData.bandMeter[b], bands[b].peak);
        analysisData.bandEffDrive[b].store(bands[b].effectiveDrive);
    }
    // The floor of 0.01 keeps the logarithm finite and limits the reading to -40 dB.
    analysisData.matchGainDb.store(block.match ? 20.0f * std::log10(std::max(matcher.gain, 0.01f))
                                               : 0.0f);
}

} // namespace vantor::test
