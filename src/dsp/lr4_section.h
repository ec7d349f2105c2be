#pragma once
// One Linkwitz-Riley split point of order 4: two cascaded Butterworth low-pass sections and two
// cascaded Butterworth high-pass sections at the same frequency. Low plus high sums to the
// second-order allpass at that frequency.

#include "dsp/stereo_biquad.h"

namespace vantor::dsp {

struct LR4Section {
    StereoBiquad lp1;
    StereoBiquad lp2;
    StereoBiquad hp1;
    StereoBiquad hp2;

    void design(double frequency, double sampleRate) noexcept {
        const BiquadCoefficients low = designLowPass(frequency, sampleRate);
        const BiquadCoefficients high = designHighPass(frequency, sampleRate);
        lp1.setCoefficients(low);
        lp2.setCoefficients(low);
        hp1.setCoefficients(high);
        hp2.setCoefficients(high);
    }
    void clearState() noexcept {
        lp1.clearState();
        lp2.clearState();
        hp1.clearState();
        hp2.clearState();
    }
    void flushTinyState() noexcept {
        lp1.flushTinyState();
        lp2.flushTinyState();
        hp1.flushTinyState();
        hp2.flushTinyState();
    }
    double lowLeft(double x) noexcept { return lp2.processLeft(lp1.processLeft(x)); }
    double lowRight(double x) noexcept { return lp2.processRight(lp1.processRight(x)); }
    double highLeft(double x) noexcept { return hp2.processLeft(hp1.processLeft(x)); }
    double highRight(double x) noexcept { return hp2.processRight(hp1.processRight(x)); }
};

} // namespace vantor::dsp
