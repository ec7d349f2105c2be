#include "dsp/drive_processor.h"

#include "dsp/blocks/one_pole.h"
#include "dsp/processor_helpers.h"
#include "dsp/sample_rate.h"
#include "dsp/simd/hot_path.h"
#include "dsp/simd/tiny_values.h"
#include "model/engine_list.h"
#include "model/parameter_ids.h"
#include "model/parameter_mapping.h"

#include <algorithm>
#include <cmath>

namespace vantor::dsp {

// The block is processed in runs of up to kChunkFrames samples, stage after stage over the
// whole run: each stage keeps its state in registers and the two channels share the SIMD lanes.
// Every stage sees exactly the samples it would see one sample at a time, in the same order of
// operations, so the result is that of the per-sample formulation.

DriveProcessor::DriveProcessor() noexcept {
    prepare(kDefaultSampleRate);
}

void DriveProcessor::prepare(double sampleRate) noexcept {
    fs = clampSampleRate(sampleRate);
    coefficients.aParam = onePoleCoefficient(fs, kParamSeconds);
    coefficients.aEnvAttack = onePoleCoefficient(fs, kEnvAttackSeconds);
    coefficients.aEnvRelease = onePoleCoefficient(fs, kEnvReleaseSeconds);
    coefficients.aSlamAttack = onePoleCoefficient(fs, kSlamAttackSeconds);
    coefficients.aSlamRelease = onePoleCoefficient(fs, kSlamReleaseSeconds);
    matcher.prepare(fs);
    reset();
}

void DriveProcessor::reset() noexcept {
    splitter.clearState();
    aligner.reset();
    matcher.reset();
    for (BandState& band : bands) {
        resetBandState(band);
    }
    clipper.x1 = DoublePair::zero();
    inGainS = 1.0f;
    outGainS = 1.0f;
    mixS = 1.0f;
}

VANTOR_HOT_PATH
void DriveProcessor::processBlock(const float* inL, const float* inR, float* outL, float* outR,
                                  int sampleFrames, const float* parameters) noexcept {
    if (inL == nullptr || outL == nullptr || parameters == nullptr || sampleFrames <= 0) {
        return;
    }
    if (inR == nullptr) {
        inR = inL;
    }
    if (outR == nullptr) {
        outR = outL;
    }
    const BlockSettings block = beginBlock(parameters);
    BlockMeters meters;
    meters.scope =
        analysisData.scopeWriteIndex.load(std::memory_order_relaxed) & (kScopeLength - 1);
    for (int start = 0; start < sampleFrames; start += kChunkFrames) {
        const int count = std::min(kChunkFrames, sampleFrames - start);
        inputStage(inL + start, inR + start, count, block, meters);
        splitAndAlignStage(count, block);
        bandStage(count, block);
        masterStage(count, block);
        outputStage(outL + start, outR + start, count, meters);
    }
    endBlock(block, meters);
}

DriveProcessor::BlockSettings DriveProcessor::beginBlock(const float* parameters) noexcept {
    const std::array<float, model::kParameterCount> p = sanitizeParameters(parameters);
    splitter.setFrequencies(model::xover1Hz(p[model::kXOver1]), model::xover2Hz(p[model::kXOver2]),
                            model::xover3Hz(p[model::kXOver3]), fs);
    BlockSettings block{};
    block.inGain = decibelGain(model::inGainDb(p[model::kInGain]));
    block.outGain = decibelGain(model::outGainDb(p[model::kOutput]));
    block.mix = model::clampUnit(p[model::kMasterMix]);
    block.hq = model::switchOn(p[model::kOversmp]);
    block.subMono = model::switchOn(p[model::kSubMono]);
    block.match = model::switchOn(p[model::kMatch]);
    block.clip = model::switchOn(p[model::kBusClip]);
    block.bands = decodeBands(p.data(), decodeAllDrive(p[model::kAllDrv]), bands);
    block.dryTarget = block.bands.anyActive ? kDryDelayActive : 0.0f;
    if (!block.match) {
        // With MATCH off the weighting filters and powers stay cleared and the gain at unity.
        matcher.reset();
    }
    for (BandState& band : bands) {
        band.peak = 0.0f;
    }
    return block;
}

// Cleans and reads every sample of the run before any output of the run is written (so
// in-place and crossed buffers work), applies the smoothed input gain and records the
// smoothed mix and output gain for the output stage.
void DriveProcessor::inputStage(const float* inL, const float* inR, int count,
                                const BlockSettings& block, BlockMeters& meters) noexcept {
    RunBuffers& b = buffers;
    const float a = coefficients.aParam;
    const bool stalled = onePoleStalled(inGainS, block.inGain, a) &&
                         onePoleStalled(outGainS, block.outGain, a) &&
                         onePoleStalled(mixS, block.mix, a);
    if (stalled) {
        readRun<false>(inL, inR, count, block);
        std::fill_n(b.mix, count, mixS);
        std::fill_n(b.outGain, count, outGainS);
    } else {
        readRun<true>(inL, inR, count, block);
    }
    meters.inL = peakOfMagnitude(b.gainedL, count, meters.inL);
    meters.inR = peakOfMagnitude(b.gainedR, count, meters.inR);
}

// With Smooth the three gains step every sample and the mix and output gain are recorded per
// sample; without, the gains hold and the loop carries nothing from one sample to the next, so
// that the compiler vectorises it (the usual case: one test per run instead of one per sample).
template <bool Smooth>
void DriveProcessor::readRun(const float* inL, const float* inR, int count,
                             const BlockSettings& block) noexcept {
    RunBuffers& b = buffers;
    const float a = coefficients.aParam;
    float inGain = inGainS;
    float outGain = outGainS;
    float mix = mixS;
    for (int i = 0; i < count; ++i) {
        if constexpr (Smooth) {
            smoothToward(inGain, block.inGain, a);
            smoothToward(outGain, block.outGain, a);
            smoothToward(mix, block.mix, a);
            b.mix[i] = mix;
            b.outGain[i] = outGain;
        }
        b.rawL[i] = readInput(inL[i]);
        b.rawR[i] = readInput(inR[i]);
        b.gainedL[i] = inGain * b.rawL[i];
        b.gainedR[i] = inGain * b.rawR[i];
    }
    inGainS = inGain;
    outGainS = outGain;
    mixS = mix;
}

// The four bands and the dry reference, which glides to the wet path's half-sample lag.
void DriveProcessor::splitAndAlignStage(int count, const BlockSettings& block) noexcept {
    RunBuffers& b = buffers;
    splitter.processRun(b.gainedL, b.gainedR, count,
                        {{b.bandL[0], b.bandL[1], b.bandL[2], b.bandL[3]},
                         {b.bandR[0], b.bandR[1], b.bandR[2], b.bandR[3]},
                         b.dryL,
                         b.dryR});
    aligner.processRun(b.dryL, b.dryR, count, block.dryTarget);
}

// The bands' envelopes, then each band's chain, added into the wet sum.
void DriveProcessor::bandStage(int count, const BlockSettings& block) noexcept {
    RunBuffers& b = buffers;
    std::fill_n(b.sumL, count, 0.0f);
    std::fill_n(b.sumR, count, 0.0f);
    const float rate = static_cast<float>(fs);
    followBandEnvelopes(bands, {b.bandL[0], b.bandL[1], b.bandL[2], b.bandL[3]},
                        {b.bandR[0], b.bandR[1], b.bandR[2], b.bandR[3]}, count, coefficients,
                        b.env);
    for (int n = 0; n < kBands; ++n) {
        const auto k = static_cast<std::size_t>(n);
        processBandRun(n, bands[k], engineCaches[k], block.bands.targets[k], block.bands.anySolo,
                       coefficients, {b.bandL[n], b.bandR[n], b.env[n], b.sumL, b.sumR, count},
                       block.hq, block.subMono, rate, b.band);
    }
}

// MATCH against the raw input, then the bus clipper, whose memory follows the sum either way.
void DriveProcessor::masterStage(int count, const BlockSettings& block) noexcept {
    RunBuffers& b = buffers;
    if (block.match) {
        matcher.processRun(b.rawL, b.rawR, b.sumL, b.sumR, count);
    }
    if (block.clip) {
        for (int i = 0; i < count; ++i) {
            const FloatPair y = clipper.process(FloatPair::of(b.sumL[i], b.sumR[i]));
            b.sumL[i] = y.left();
            b.sumR[i] = y.right();
        }
    } else {
        clipper.x1 = widen(FloatPair::of(b.sumL[count - 1], b.sumR[count - 1]));
    }
}

// Dry/wet mix against the aligned dry reference, output gain and limit; the outputs, their
// peaks and the scope rings.
void DriveProcessor::outputStage(float* outL, float* outR, int count,
                                 BlockMeters& meters) noexcept {
    RunBuffers& b = buffers;
    for (int i = 0; i < count; ++i) {
        const float dL = b.dryL[i];
        const float dR = b.dryR[i];
        b.sumL[i] = limitOutput((dL + (b.sumL[i] - dL) * b.mix[i]) * b.outGain[i]);
        b.sumR[i] = limitOutput((dR + (b.sumR[i] - dR) * b.mix[i]) * b.outGain[i]);
    }
    // Left before right per sample: with one output buffer the right channel ends up in it.
    for (int i = 0; i < count; ++i) {
        outL[i] = b.sumL[i];
        outR[i] = b.sumR[i];
    }
    meters.outL = peakOfMagnitude(b.sumL, count, meters.outL);
    meters.outR = peakOfMagnitude(b.sumR, count, meters.outR);
    int scope = meters.scope;
    for (int i = 0; i < count; ++i) {
        const auto s = static_cast<std::size_t>(scope);
        analysisData.scopeIn[s].store((b.rawL[i] + b.rawR[i]) * 0.5f, std::memory_order_relaxed);
        analysisData.scopeOut[s].store((b.sumL[i] + b.sumR[i]) * 0.5f, std::memory_order_relaxed);
        scope = (scope + 1) & (kScopeLength - 1);
    }
    meters.scope = scope;
}

// Tiny recursive states to zero, then the meters, effective drives and MATCH gain published.
void DriveProcessor::endBlock(const BlockSettings& block, const BlockMeters& meters) noexcept {
    splitter.flushTinyStates();
    matcher.flushTinyStates();
    flushTiny(aligner.delayS);
    flushTiny(mixS);
    for (int n = 0; n < kBands; ++n) {
        const auto k = static_cast<std::size_t>(n);
        flushTinyState(bands[k], block.bands.targets[k].engine == model::kCyberComb);
    }

    analysisData.scopeWriteIndex.store(meters.scope, std::memory_order_relaxed);
    followMeter(analysisData.inMeterL, meters.inL);
    followMeter(analysisData.inMeterR, meters.inR);
    followMeter(analysisData.outMeterL, meters.outL);
    followMeter(analysisData.outMeterR, meters.outR);
    for (int n = 0; n < kBands; ++n) {
        const auto k = static_cast<std::size_t>(n);
        followMeter(analysisData.bandMeter[k], bands[k].peak);
        analysisData.bandEffDrive[k].store(bands[k].effectiveDrive, std::memory_order_relaxed);
    }
    analysisData.matchGainDb.store(
        block.match ? kDbPerDecade * std::log10(std::max(matcher.gain, kMinMatchGainForDb)) : 0.0f,
        std::memory_order_relaxed);
}

} // namespace vantor::dsp
