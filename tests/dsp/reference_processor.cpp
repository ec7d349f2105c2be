// The straightforward evaluation of the processor, one stage after the other for each sample,
// kept to check the optimised DriveProcessor against.
#include "reference_processor.h"

#include "dsp/blocks/one_pole.h"
#include "dsp/bus_clipper.h"
#include "dsp/engine_list.h"
#include "dsp/processor_helpers.h"
#include "dsp/sample_rate.h"
#include "dsp/tiny_values.h"
#include "state/parameter_ids.h"
#include "state/parameter_mapping.h"

#include <algorithm>
#include <cmath>

namespace vantor::test {

ReferenceProcessor::ReferenceProcessor() noexcept {
    prepare(kDefaultSampleRate);
}

void ReferenceProcessor::prepare(double sampleRate) noexcept {
    fs = clampSampleRate(sampleRate);
    coefficients.aParam = onePoleCoefficient(fs, kParamSeconds);
    coefficients.aEnvAttack = onePoleCoefficient(fs, kEnvAttackSeconds);
    coefficients.aEnvRelease = onePoleCoefficient(fs, kEnvReleaseSeconds);
    coefficients.aSlamAttack = onePoleCoefficient(fs, kSlamAttackSeconds);
    coefficients.aSlamRelease = onePoleCoefficient(fs, kSlamReleaseSeconds);
    matcher.prepare(fs);
    reset();
}

void ReferenceProcessor::reset() noexcept {
    splitter.clearState();
    aligner.reset();
    matcher.reset();
    for (BandState& band : bands) {
        resetBandState(band);
    }
    clipX1L = 0.0;
    clipX1R = 0.0;
    inGainS = 1.0f;
    outGainS = 1.0f;
    mixS = 1.0f;
}

void ReferenceProcessor::processBlock(const float* inL, const float* inR, float* outL, float* outR,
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
    const std::array<float, kParameterCount> p = sanitizeParameters(parameters);

    splitter.setFrequencies(xover1Hz(p[kXOver1]), xover2Hz(p[kXOver2]), xover3Hz(p[kXOver3]), fs);
    const float inGain = decibelGain(inGainDb(p[kInGain]));
    const float allDrive = decodeAllDrive(p[kAllDrv]);
    const bool hq = switchOn(p[kOversmp]);
    const bool subMono = switchOn(p[kSubMono]);
    const bool match = switchOn(p[kMatch]);
    const bool clip = switchOn(p[kBusClip]);
    const float mix = clampUnit(p[kMasterMix]);
    const float outGain = decibelGain(outGainDb(p[kOutput]));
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

    for (int j = 0; j < sampleFrames; ++j) {
        const auto index = static_cast<std::size_t>(j);
        inGainS += (inGain - inGainS) * coefficients.aParam;
        outGainS += (outGain - outGainS) * coefficients.aParam;
        mixS += (mix - mixS) * coefficients.aParam;

        const float xL = readInput(inL[index]);
        const float xR = readInput(inR[index]);
        const float gL = inGainS * xL;
        const float gR = inGainS * xR;
        pkInL = std::max(pkInL, std::fabs(gL));
        pkInR = std::max(pkInR, std::fabs(gR));

        SplitSample split;
        splitter.processSample(gL, gR, split);
        float dryL = split.dryL;
        float dryR = split.dryR;
        aligner.process(dryL, dryR, dryTarget);

        float sumL = 0.0f;
        float sumR = 0.0f;
        for (int n = 0; n < kBands; ++n) {
            const auto b = static_cast<std::size_t>(n);
            const BandOutput o =
                processBand(n, bands[b], decoded.targets[b], decoded.anySolo, coefficients,
                            split.bandL[b], split.bandR[b], hq, subMono, rate);
            sumL += o.left;
            sumR += o.right;
        }

        if (match) {
            matcher.process(xL, xR, sumL, sumR);
        }
        if (clip) {
            sumL = BusClipper::process(sumL, clipX1L);
            sumR = BusClipper::process(sumR, clipX1R);
        } else {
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
        analysisData.scopeIn[s].store((xL + xR) * 0.5f, std::memory_order_relaxed);
        analysisData.scopeOut[s].store((yL + yR) * 0.5f, std::memory_order_relaxed);
        scope = (scope + 1) & (kScopeLength - 1);
    }

    splitter.flushTinyStates();
    matcher.flushTinyStates();
    flushTiny(aligner.delayS);
    flushTiny(mixS);
    for (int n = 0; n < kBands; ++n) {
        const auto b = static_cast<std::size_t>(n);
        flushTinyState(bands[b], decoded.targets[b].engine == kCyberComb);
    }

    analysisData.scopeWriteIndex.store(scope, std::memory_order_relaxed);
    followMeter(analysisData.inMeterL, pkInL);
    followMeter(analysisData.inMeterR, pkInR);
    followMeter(analysisData.outMeterL, pkOutL);
    followMeter(analysisData.outMeterR, pkOutR);
    for (int n = 0; n < kBands; ++n) {
        const auto b = static_cast<std::size_t>(n);
        followMeter(analysisData.bandMeter[b], bands[b].peak);
        analysisData.bandEffDrive[b].store(bands[b].effectiveDrive, std::memory_order_relaxed);
    }
    analysisData.matchGainDb.store(
        match ? kDbPerDecade * std::log10(std::max(matcher.gain, kMinMatchGainForDb)) : 0.0f,
        std::memory_order_relaxed);
}

} // namespace vantor::test
