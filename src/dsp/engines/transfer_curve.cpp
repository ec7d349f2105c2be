/*
 * Computes one point of an engine's static curve: it limits the drive and the engine index,
 * derives an offset and a gain, and hands them to the kernel's curve function.
 */
#include "dsp/engines/transfer_curve.h"

#include "dsp/engines/engine_table.h"

#include <algorithm>

namespace vantor::dsp {

namespace {

constexpr float kIdentityDrive = 0.001f;
constexpr float kBiasCentre = 0.5f;
constexpr float kBiasScale = 0.45f;
constexpr float kDriveGain = 11.0f;

} // namespace

float transferCurve(int engine, float x, float drive, float bias) {
    if (drive > 1.0f) {
        drive = 1.0f;
    }
    // Written as a negation so that a NaN drive also gives the identity.
    if (!(drive > kIdentityDrive)) {
        return x;
    }
    // Bias 0, 0.5 and 1 give offsets of -0.225, 0 and 0.225.
    const float e = (clampTo(bias, 0.0f, 1.0f) - kBiasCentre) * kBiasScale;
    const float h = kDriveGain * drive + 1.0f;
    const engines::CurveInput in{x, drive, bias, e, h, h * x + e};
    return engines::withKernel(std::min(std::max(engine, 0), model::kEngineCount - 1),
                               [&](auto kernel) { return decltype(kernel)::curve(in); });
}

} // namespace vantor::dsp
