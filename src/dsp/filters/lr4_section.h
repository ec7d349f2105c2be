#pragma once
// One Linkwitz-Riley split point of order 4: two cascaded Butterworth low-pass sections and two
// cascaded Butterworth high-pass sections at the same frequency. Low plus high sums to the
// second-order allpass at that frequency.

#include "dsp/filters/stereo_biquad.h"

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
};

} // namespace vantor::dsp
