/*
 * Prepares a block for the band chain: raw parameters become per-band targets, and those become
 * the DYN settings the sample loops read. The ALL DRIVE offset is decoded first, because each
 * band's drive depends on it. Decoding also touches the persistent band state, clearing engine
 * memory when a band changes engine, so it has to run before the block's samples.
 */
#include "dsp/band/band_chain.h"

#include "dsp/blocks/dyn_law.h"
#include "dsp/blocks/envelope_follower.h"
#include "dsp/blocks/one_pole.h"
#include "dsp/engines/engine_stage.h"
#include "dsp/processor_helpers.h"
#include "model/engine_list.h"
#include "model/parameter_ids.h"
#include "model/parameter_mapping.h"

#include <algorithm>
#include <cmath>

namespace vantor::dsp {

namespace {

constexpr float kAllDriveRange = 1.4f;
constexpr float kDynRange = 2.0f;
constexpr float kWidthRange = 2.0f;
constexpr float kActiveMix = 0.001f;

} // namespace

// The centre position gives 0; the ends 0 and 1 give -0.7 and +0.7.
float decodeAllDrive(float parameter) noexcept {
    return (parameter - kBiasCentre) * kAllDriveRange;
}

// The sum is clamped to 0..1: 0.8 with +0.35 gives 1, 0.2 with -0.7 gives 0. The early return
// makes a drive at or below the bypass limit exactly 0 when nothing lifts it.
float decodeBandDrive(float drive, float allDrive) noexcept {
    const float d = model::clampUnit(drive);
    if (d <= kBypassDrive && allDrive <= 0.0f) {
        return 0.0f;
    }
    return model::clampUnit(d + allDrive);
}

bool usesPreGain(int engine) noexcept {
    return engines::engineRow(engine).preGain;
}

DecodedBands decodeBands(const float* parameters, float allDrive,
                         std::array<BandState, kBands>& bands) noexcept {
    DecodedBands decoded;
    for (int n = 0; n < kBands; ++n) {
        const auto p = [&](int slot) {
            return parameters[model::bandParameter(n, slot)];
        };
        BandTargets& t = decoded.targets[static_cast<std::size_t>(n)];
        t.engine = model::engineIndex(p(model::kSlotTyp), model::kEngineCount);
        t.drive = decodeBandDrive(p(model::kSlotDrv), allDrive);
        t.biasRaw = p(model::kSlotBias);
        // Maps 0, 0.5 and 1 to -1, 0 and +1. Neither this nor the bias is clamped here.
        t.dyn = (p(model::kSlotDyn) - kBiasCentre) * kDynRange;
        t.mix = model::clampUnit(p(model::kSlotMix));
        t.level = decibelGain(model::outGainDb(p(model::kSlotLvl)));
        t.width = kWidthRange * model::clampUnit(p(model::kSlotWid));
        t.solo = model::switchOn(p(model::kSlotSolo));
        t.mute = model::switchOn(p(model::kSlotMute));
        // Complete only after the last band, so solo gating is left to the chain, which combines
        // this flag with the band's own solo and mute.
        decoded.anySolo = decoded.anySolo || t.solo;
        decoded.anyActive = decoded.anyActive || (t.drive > kBypassDrive && t.mix > kActiveMix);

        BandState& band = bands[static_cast<std::size_t>(n)];
        // Old filter or feedback memory must not leak into a different engine. The envelope and
        // the smoothed controls are kept, so they carry on across the change.
        if (band.lastEngine != t.engine) {
            resetEngineState(band.left);
            resetEngineState(band.right);
            band.lastEngine = t.engine;
        }
    }
    return decoded;
}

DynSettings dynSettings(int n, const BandTargets& target, const BandCoefficients& k) noexcept {
    DynSettings s;
    s.dyn = target.dyn;
    s.slam = target.engine == model::kSubSlam;
    s.preGain = usesPreGain(target.engine);
    // The part of the pre-gain above unity: 0, 0.55, 1.05 and 1.35 for bands 0 to 3. Band 0 thus
    // gets no boost whatever its engine.
    s.preGainRest = kPreGain[static_cast<std::size_t>(n)] - 1.0f;
    s.slamAttack = k.aSlamAttack;
    s.slamRelease = k.aSlamRelease;
    return s;
}

} // namespace vantor::dsp
