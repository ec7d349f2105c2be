#include "dsp/band_chain.h"

#include "dsp/blocks/dyn_law.h"
#include "dsp/blocks/envelope_follower.h"
#include "dsp/blocks/one_pole.h"
#include "dsp/engine_stage.h"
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
constexpr float kDbToExponent = 0.05f; // dB / 20
constexpr float kActiveMix = 0.001f;

} // namespace

float decodeAllDrive(float parameter) noexcept {
    return (parameter - kBiasCentre) * kAllDriveRange;
}

float decodeBandDrive(float drive, float allDrive) noexcept {
    const float d = model::clampUnit(drive);
    if (d <= kBypassDrive && allDrive <= 0.0f) {
        return 0.0f;
    }
    return model::clampUnit(d + allDrive);
}

bool usesPreGain(int engine) noexcept {
    switch (engine) {
    case model::kWavefold:
    case model::kAcidScream:
    case model::kResoGrind:
    case model::kPhaseWarp:
    case model::kChebyshev:
    case model::kCyberComb:
        return true;
    default:
        return false;
    }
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
        t.dyn = (p(model::kSlotDyn) - kBiasCentre) * kDynRange;
        t.mix = model::clampUnit(p(model::kSlotMix));
        t.level = std::pow(10.0f, model::outGainDb(p(model::kSlotLvl)) * kDbToExponent);
        t.width = kWidthRange * model::clampUnit(p(model::kSlotWid));
        t.solo = model::switchOn(p(model::kSlotSolo));
        t.mute = model::switchOn(p(model::kSlotMute));
        decoded.anySolo = decoded.anySolo || t.solo;
        decoded.anyActive = decoded.anyActive || (t.drive > kBypassDrive && t.mix > kActiveMix);

        BandState& band = bands[static_cast<std::size_t>(n)];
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
    s.preGainRest = kPreGain[static_cast<std::size_t>(n)] - 1.0f;
    s.slamAttack = k.aSlamAttack;
    s.slamRelease = k.aSlamRelease;
    return s;
}

BandOutput processBand(int n, BandState& band, const BandTargets& target, bool anySolo,
                       const BandCoefficients& k, float xL, float xR, bool hq, bool subMono,
                       float fs) noexcept {
    const bool gated = target.mute || (anySolo && !target.solo);
    smoothToward(band.driveS, target.drive, k.aParam);
    smoothToward(band.biasS, target.biasRaw, k.aParam);
    smoothToward(band.mixS, target.mix, k.aParam);
    smoothToward(band.levelS, target.level, k.aParam);
    smoothToward(band.widthS, target.width, k.aParam);
    smoothToward(band.activeS, gated ? 0.0f : 1.0f, k.aParam);

    const float e = (std::fabs(xL) + std::fabs(xR)) * 0.5f;
    band.env = followEnvelope(band.env, e, k.aEnvAttack, k.aEnvRelease);
    const DynOutput<float> d =
        applyDyn(dynSettings(n, target, k), band.driveS, band.env, band.slamGain);
    band.effectiveDrive = d.drive;

    const float wL =
        d.m * runEngineStage(target.engine, band.left, d.g * xL * d.o, d.drive, band.biasS, hq, fs);
    const float wR = d.m * runEngineStage(target.engine, band.right, d.g * xR * d.o, d.drive,
                                          band.biasS, hq, fs);

    const float bL = xL + (wL - xL) * band.mixS;
    const float bR = xR + (wR - xR) * band.mixS;
    const float width = (n == 0 && subMono) ? 0.0f : band.widthS;
    const float mid = (bL + bR) * 0.5f;
    const float side = (bL - bR) * 0.5f * width;
    const float outL = (mid + side) * band.levelS * band.activeS;
    const float outR = (mid - side) * band.levelS * band.activeS;
    band.peak = std::max(band.peak, (std::fabs(outL) + std::fabs(outR)) * 0.5f);
    return {outL, outR};
}

} // namespace vantor::dsp
