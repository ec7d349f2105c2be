/*
 * Runs one filter step per call: it limits the cutoff, derives the coefficients, solves band-pass
 * and low-pass from the two stored integrators, advances those and returns the mix for the mode.
 */
#include "dsp/resonant_svf.h"

#include <algorithm>
#include <cmath>

namespace vantor::dsp {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kMaxCutoffRatio = 0.42; // of the evaluation rate
constexpr double kMinCutoff = 60.0;
constexpr double kMinQ = 0.55;
constexpr double kLowPassBandMix = 0.18;
constexpr double kBandPassGain = 0.75;
constexpr double kBandPassDriveGain = 0.45;

double finiteOrZero(double v) noexcept {
    return std::isfinite(v) ? v : 0.0;
}

} // namespace

float ResonantSvf::process(const EngineContext& context, float x, double cutoff, double q,
                           SvfMode mode, double k) noexcept {
    EngineState& s = *context.state;
    const double rate = context.fsE;
    double fc = cutoff;
    if (fc > kMaxCutoffRatio * rate) {
        fc = kMaxCutoffRatio * rate;
    } else if (fc < kMinCutoff) {
        fc = kMinCutoff;
    }
    const double g = std::tan(kPi * fc / rate);
    // The floor on q also rules out a division by zero and keeps r at or below about 1.82.
    const double r = 1.0 / std::max(q, kMinQ);
    const double a1 = 1.0 / (1.0 + g * (g + r));
    const double a2 = a1 * g;
    const double a3 = a2 * g;

    // k must not be 0. For small states the feedback is nearly svfIc2 itself; with k = 2 it stays
    // within +-0.5.
    const double w = static_cast<double>(x) - std::tanh(k * s.svfIc2) / k;
    const double bp = a1 * s.svfIc1 + a2 * w;
    const double lp = s.svfIc2 + a2 * s.svfIc1 + a3 * w;
    // Both outputs need the old integrators, so these update last; a non-finite value becomes 0
    // instead of persisting.
    s.svfIc1 = finiteOrZero(2.0 * bp - s.svfIc1);
    s.svfIc2 = finiteOrZero(2.0 * lp - s.svfIc2);

    if (mode == SvfMode::kLowPass) {
        return static_cast<float>(lp + kLowPassBandMix * bp);
    }
    return static_cast<float>(
        (kBandPassGain + kBandPassDriveGain * static_cast<double>(context.d)) * bp);
}

} // namespace vantor::dsp
