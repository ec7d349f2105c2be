// The straightforward evaluation of the processor, one stage after the other for each sample,
// kept to check the optimised DriveProcessor against.
#include "reference_processor.h"

#include "dsp/bus_clipper.h"
#include "dsp/processor_helpers.h"
#include "dsp/sample_rate.h"
#include "dsp/tiny_values.h"
#include "model/engine_list.h"
#include "model/parameter_ids.h"
#include "model/parameter_mapping.h"

#include <algorithm>
#include <cmath>

namespace vantor::test {

ReferenceProcessor::ReferenceProcessor() noexcept {
    prepare(dsp::kDefaultSampleRate);
}

void ReferenceProcessor::prepare(double sampleRate) noexcept {
    fs = dsp::clampSampleRate(sampleRate);
    coefficients.aParam = dsp::onePoleCoefficient(fs, dsp::kParamSeconds);
    coefficients.aEnvAttack = dsp::onePoleCoefficient(fs, dsp::kEnvAttackSeconds);
    coefficients.aEnvRelease = dsp::onePoleCoefficient(fs, dsp::kEnvReleaseSeconds);
    coefficients.aSlamAttack = dsp::onePoleCoefficient(fs, dsp::kSlamAttackSeconds);
    coefficients.aSlamRelease = dsp::onePoleCoefficient(fs, dsp::kSlamReleaseSeconds);
    matcher.prepare(fs);
    reset();
}

void ReferenceProcessor::reset() noexcept {
    splitter.clearState();
    aligner.reset();
    matcher.reset();
    for (dsp::BandState& band : bands) {
        dsp::resetBandState(band);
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
    const std::array<float, model::kParameterCount> p = dsp::sanitizeParameters(parameters);

    splitter.setFrequencies(model::xover1Hz(p[model::kXOver1]), model::xover2Hz(p[model::kXOver2]),
                            model::xover3Hz(p[model::kXOver3]), fs);
    const float inGain = dsp::decibelGain(model::inGainDb(p[model::kInGain]));
    const float allDrive = dsp::decodeAllDrive(p[model::kAllDrv]);
    const bool hq = model::switchOn(p[model::kOversmp]);
    const bool subMono = model::switchOn(p[model::kSubMono]);
    const bool match = model::switchOn(p[model::kMatch]);
    const bool clip = model::switchOn(p[model::kBusClip]);
    const float mix = model::clampUnit(p[model::kMasterMix]);
    const float outGain = dsp::decibelGain(model::outGainDb(p[model::kOutput]));
    const dsp::DecodedBands decoded = dsp::decodeBands(p.data(), allDrive, bands);
    const float dryTarget = decoded.anyActive ? dsp::kDryDelayActive : 0.0f;
    const float rate = static_cast<float>(fs);
    if (!match) {
        // With MATCH off the weighting filters and powers stay cleared and the gain at unity.
        matcher.reset();
    }

    float pkInL = 0.0f;
    float pkInR = 0.0f;
    float pkOutL = 0.0f;
    float pkOutR = 0.0f;
    for (dsp::BandState& band : bands) {
        band.peak = 0.0f;
    }
    int scope =
        analysisData.scopeWriteIndex.load(std::memory_order_relaxed) & (dsp::kScopeLength - 1);

    for (int j = 0; j < sampleFrames; ++j) {
        const auto index = static_cast<std::size_t>(j);
        inGainS += (inGain - inGainS) * coefficients.aParam;
        outGainS += (outGain - outGainS) * coefficients.aParam;
        mixS += (mix - mixS) * coefficients.aParam;

        const float xL = dsp::readInput(inL[index]);
        const float xR = dsp::readInput(inR[index]);
        const float gL = inGainS * xL;
        const float gR = inGainS * xR;
        pkInL = std::max(pkInL, std::fabs(gL));
        pkInR = std::max(pkInR, std::fabs(gR));

        dsp::SplitSample split;
        splitter.processSample(gL, gR, split);
        float dryL = split.dryL;
        float dryR = split.dryR;
        aligner.process(dryL, dryR, dryTarget);

        float sumL = 0.0f;
        float sumR = 0.0f;
        for (int n = 0; n < dsp::kBands; ++n) {
            const auto b = static_cast<std::size_t>(n);
            const dsp::BandOutput o =
                dsp::processBand(n, bands[b], decoded.targets[b], decoded.anySolo, coefficients,
                                 split.bandL[b], split.bandR[b], hq, subMono, rate);
            sumL += o.left;
            sumR += o.right;
        }

        if (match) {
            matcher.process(xL, xR, sumL, sumR);
        }
        if (clip) {
            sumL = dsp::BusClipper::process(sumL, clipX1L);
            sumR = dsp::BusClipper::process(sumR, clipX1R);
        } else {
            clipX1L = sumL;
            clipX1R = sumR;
        }

        const float yL = dsp::limitOutput((dryL + (sumL - dryL) * mixS) * outGainS);
        const float yR = dsp::limitOutput((dryR + (sumR - dryR) * mixS) * outGainS);
        outL[index] = yL;
        outR[index] = yR;
        pkOutL = std::max(pkOutL, std::fabs(yL));
        pkOutR = std::max(pkOutR, std::fabs(yR));
        const auto s = static_cast<std::size_t>(scope);
        analysisData.scopeIn[s].store((xL + xR) * 0.5f, std::memory_order_relaxed);
        analysisData.scopeOut[s].store((yL + yR) * 0.5f, std::memory_order_relaxed);
        scope = (scope + 1) & (dsp::kScopeLength - 1);
    }

    splitter.flushTinyStates();
    matcher.flushTinyStates();
    dsp::flushTiny(aligner.delayS);
    dsp::flushTiny(mixS);
    for (int n = 0; n < dsp::kBands; ++n) {
        const auto b = static_cast<std::size_t>(n);
        dsp::flushTinyState(bands[b], decoded.targets[b].engine == model::kCyberComb);
    }

    analysisData.scopeWriteIndex.store(scope, std::memory_order_relaxed);
    dsp::followMeter(analysisData.inMeterL, pkInL);
    dsp::followMeter(analysisData.inMeterR, pkInR);
    dsp::followMeter(analysisData.outMeterL, pkOutL);
    dsp::followMeter(analysisData.outMeterR, pkOutR);
    for (int n = 0; n < dsp::kBands; ++n) {
        const auto b = static_cast<std::size_t>(n);
        dsp::followMeter(analysisData.bandMeter[b], bands[b].peak);
        analysisData.bandEffDrive[b].store(bands[b].effectiveDrive, std::memory_order_relaxed);
    }
    analysisData.matchGainDb.store(
        match ? dsp::kDbPerDecade * std::log10(std::max(matcher.gain, dsp::kMinMatchGainForDb))
              : 0.0f,
        std::memory_order_relaxed);
}

} // namespace vantor::test
