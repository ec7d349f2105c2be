#pragma once
// Soft bus clipper: linear up to 0.65, then a tanh knee towards the ceiling 0.966 (-0.3 dBFS),
// with first-order antiderivative anti-aliasing in double precision. Below the knee (input and
// memory both) it passes samples bit for bit.

#include <cmath>

namespace vantor::dsp {

struct BusClipper {
    static constexpr double kKnee = 0.65;
    static constexpr double kSpan = 0.316;
    static constexpr double kCeiling = kKnee + kSpan;
    static constexpr double kEpsilon = 1e-5;

    static double shape(double u) noexcept {
        const double a = std::fabs(u);
        if (a <= kKnee) {
            return u;
        }
        const double y = kKnee + kSpan * std::tanh((a - kKnee) / kSpan);
        return u >= 0.0 ? y : -y;
    }
    static double antiderivative(double u) noexcept {
        const double a = std::fabs(u);
        if (a <= kKnee) {
            return u * u * 0.5;
        }
        const double r = (a - kKnee) / kSpan;
        return kSpan * kSpan * (r + std::log((std::exp(-2.0 * r) + 1.0) * 0.5)) +
               kKnee * kKnee * 0.5 + (a - kKnee) * kKnee;
    }

    // One clipped sample; x1 is the channel's memory of the previous input.
    static float process(float sample, double& x1) noexcept {
        const double u = sample;
        double y;
        if (std::fabs(u) <= kKnee && std::fabs(x1) <= kKnee) {
            y = u;
        } else if (std::fabs(u - x1) < kEpsilon) {
            y = shape((u + x1) * 0.5);
        } else {
            y = (antiderivative(u) - antiderivative(x1)) / (u - x1);
        }
        x1 = u;
        return static_cast<float>(y);
    }
};

} // namespace vantor::dsp
