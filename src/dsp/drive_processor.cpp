#include "dsp/drive_processor.h"

#include "dsp/hot_path.h"
#include "dsp/processor_helpers.h"
#include "dsp/sample_rate.h"
#include "dsp/tiny_values.h"
#include "model/engine_list.h"
#include "model/parameter_ids.h"
#include "model/parameter_mapping.h"

#include <algorithm>
#include <cmath>

namespace vantor::dsp {

namespace {

// A smoother whose next step changes nothing stays put while its target holds.
bool stalled(float s, float target, float a) noexcept {
    return s + (target - s) * a == s;
}

} // namespace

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
    const std::array<float, model::kParameterCount> p = sanitizeParameters(parameters);

    splitter.setFrequencies(model::xover1Hz(p[model::kXOver1]), model::xover2Hz(p[model::kXOver2]),
                            model::xover3Hz(p[model::kXOver3]), fs);
    const float inGain = decibelGain(model::inGainDb(p[model::kInGain]));
    const float allDrive = decodeAllDrive(p[model::kAllDrv]);
    const bool hq = model::switchOn(p[model::kOversmp]);
    const bool subMono = model::switchOn(p[model::kSubMono]);
    const bool match = model::switchOn(p[model::kMatch]);
    const bool clip = model::switchOn(p[model::kBusClip]);
    const float mix = model::clampUnit(p[model::kMasterMix]);
    const float outGain = decibelGain(model::outGainDb(p[model::kOutput]));
    const DecodedBands decoded = decodeBands(p.data(), allDrive, bands);
    const float dryTarget = decoded.anyActive ? kDryDelayActive : 0.0f;
    const float rate = static_cast<float>(fs);
    if (!match) {
        // With MATCH off the weighting filters and powers stay cleared and the gain at unity.
        matcher.reset();
    }

    float pkInL = 0.0f;
    float pkInR = 0.0f;
    float pkOutL = 0.0f;
    float pkOutR = 0.0f;
    for (BandState& band : bands) {
        band.peak = 0.0f;
    }
    int scope = analysisData.scopeWriteIndex.load(std::memory_order_relaxed) & (kScopeLength - 1);
    RunBuffers& b = buffers;

    for (int start = 0; start < sampleFrames; start += kChunkFrames) {
        const int count = std::min(kChunkFrames, sampleFrames - start);
        const float* const readL = inL + start;
        const float* const readR = inR + start;

        // Input: every sample of the run is read before any output of the run is written, so
        // in-place and crossed buffers work.
        const bool gainsStalled = stalled(inGainS, inGain, coefficients.aParam) &&
                                  stalled(outGainS, outGain, coefficients.aParam) &&
                                  stalled(mixS, mix, coefficients.aParam);
        if (gainsStalled) {
            for (int i = 0; i < count; ++i) {
                b.rawL[i] = readInput(readL[i]);
                b.rawR[i] = readInput(readR[i]);
                b.gainedL[i] = inGainS * b.rawL[i];
                b.gainedR[i] = inGainS * b.rawR[i];
            }
            std::fill_n(b.mix, count, mixS);
            std::fill_n(b.outGain, count, outGainS);
        } else {
            for (int i = 0; i < count; ++i) {
                inGainS += (inGain - inGainS) * coefficients.aParam;
                outGainS += (outGain - outGainS) * coefficients.aParam;
                mixS += (mix - mixS) * coefficients.aParam;
                b.mix[i] = mixS;
                b.outGain[i] = outGainS;
                b.rawL[i] = readInput(readL[i]);
                b.rawR[i] = readInput(readR[i]);
                b.gainedL[i] = inGainS * b.rawL[i];
                b.gainedR[i] = inGainS * b.rawR[i];
            }
        }
        pkInL = peakOfMagnitude(b.gainedL, count, pkInL);
        pkInR = peakOfMagnitude(b.gainedR, count, pkInR);
        std::fill_n(b.sumL, count, 0.0f);
        std::fill_n(b.sumR, count, 0.0f);

        splitter.processRun(b.gainedL, b.gainedR, count,
                            {{b.bandL[0], b.bandL[1], b.bandL[2], b.bandL[3]},
                             {b.bandR[0], b.bandR[1], b.bandR[2], b.bandR[3]},
                             b.dryL,
                             b.dryR});
        aligner.processRun(b.dryL, b.dryR, count, dryTarget);

        for (int n = 0; n < kBands; ++n) {
            const auto k = static_cast<std::size_t>(n);
            processBandRun(n, bands[k], engineCaches[k], decoded.targets[k], decoded.anySolo,
                           coefficients, {b.bandL[n], b.bandR[n], b.sumL, b.sumR, count}, hq,
                           subMono, rate, b.band);
        }

        if (match) {
            matcher.processRun(b.rawL, b.rawR, b.sumL, b.sumR, count);
        }
        if (clip) {
            for (int i = 0; i < count; ++i) {
                const FloatPair y = clipper.process(FloatPair::of(b.sumL[i], b.sumR[i]));
                b.sumL[i] = y.left();
                b.sumR[i] = y.right();
            }
        } else {
            clipper.x1 = widen(FloatPair::of(b.sumL[count - 1], b.sumR[count - 1]));
        }

        float* const writeL = outL + start;
        float* const writeR = outR + start;
        for (int i = 0; i < count; ++i) {
            const float dL = b.dryL[i];
            const float dR = b.dryR[i];
            b.sumL[i] = limitOutput((dL + (b.sumL[i] - dL) * b.mix[i]) * b.outGain[i]);
            b.sumR[i] = limitOutput((dR + (b.sumR[i] - dR) * b.mix[i]) * b.outGain[i]);
        }
        // Left before right per sample: with one output buffer the right channel ends up in it.
        for (int i = 0; i < count; ++i) {
            writeL[i] = b.sumL[i];
            writeR[i] = b.sumR[i];
        }
        pkOutL = peakOfMagnitude(b.sumL, count, pkOutL);
        pkOutR = peakOfMagnitude(b.sumR, count, pkOutR);
        for (int i = 0; i < count; ++i) {
            const auto s = static_cast<std::size_t>(scope);
            analysisData.scopeIn[s].store((b.rawL[i] + b.rawR[i]) * 0.5f,
                                          std::memory_order_relaxed);
            analysisData.scopeOut[s].store((b.sumL[i] + b.sumR[i]) * 0.5f,
                                           std::memory_order_relaxed);
            scope = (scope + 1) & (kScopeLength - 1);
        }
    }

    splitter.flushTinyStates();
    matcher.flushTinyStates();
    flushTiny(aligner.delayS);
    flushTiny(mixS);
    for (int n = 0; n < kBands; ++n) {
        const auto k = static_cast<std::size_t>(n);
        flushTinyState(bands[k], decoded.targets[k].engine == model::kCyberComb);
    }

    analysisData.scopeWriteIndex.store(scope, std::memory_order_relaxed);
    followMeter(analysisData.inMeterL, pkInL);
    followMeter(analysisData.inMeterR, pkInR);
    followMeter(analysisData.outMeterL, pkOutL);
    followMeter(analysisData.outMeterR, pkOutR);
    for (int n = 0; n < kBands; ++n) {
        const auto k = static_cast<std::size_t>(n);
        followMeter(analysisData.bandMeter[k], bands[k].peak);
        analysisData.bandEffDrive[k].store(bands[k].effectiveDrive, std::memory_order_relaxed);
    }
    analysisData.matchGainDb.store(
        match ? kDbPerDecade * std::log10(std::max(matcher.gain, kMinMatchGainForDb)) : 0.0f,
        std::memory_order_relaxed);
}

} // namespace vantor::dsp
