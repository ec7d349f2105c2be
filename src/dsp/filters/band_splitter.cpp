#include "dsp/filters/band_splitter.h"

#include "dsp/filters/paired_biquad.h"
#include "dsp/sample_rate.h"
#include "dsp/simd/hot_path.h"
#include "model/parameter_mapping.h"

#include <algorithm>
#include <cmath>

namespace vantor::dsp {

namespace {

// The ranges of the crossover parameters, widened exactly.
constexpr double kX1Min = model::kXOver1Min;
constexpr double kX1Max = model::kXOver1Max;
constexpr double kX2Min = model::kXOver2Min;
constexpr double kX2Max = model::kXOver2Max;
constexpr double kX3Min = model::kXOver3Min;
constexpr double kX3Max = model::kXOver3Max;
constexpr double kMinSplitRatio = 1.25;
constexpr double kFrequencyTolerance = 0.05; // Hz a split point may move without a redesign
constexpr double kRateTolerance = 0.5;

// Upper clamp first; NaN ends at the lower limit.
double clampSplit(double f, double lo, double hi) noexcept {
    if (f > hi) {
        return hi;
    }
    return f >= lo ? f : lo;
}

} // namespace

CrossoverFrequencies orderCrossover(double x1, double x2, double x3, double sampleRate) noexcept {
    CrossoverFrequencies f{};
    f.x1 = clampSplit(x1, kX1Min, kX1Max);
    const double lo2 = kMinSplitRatio * f.x1 > kX2Min ? kMinSplitRatio * f.x1 : kX2Min;
    f.x2 = clampSplit(x2, lo2, kX2Max);
    const double lo3 = kMinSplitRatio * f.x2 > kX3Min ? kMinSplitRatio * f.x2 : kX3Min;
    f.x3 = clampSplit(x3, lo3, kX3Max);
    f.rate = clampSampleRate(sampleRate);
    return f;
}

void BandSplitter::setFrequencies(double x1, double x2, double x3, double sampleRate) noexcept {
    const CrossoverFrequencies f = orderCrossover(x1, x2, x3, sampleRate);
    const bool moved = std::fabs(f.x1 - lastX1) > kFrequencyTolerance ||
                       std::fabs(f.x2 - lastX2) > kFrequencyTolerance ||
                       std::fabs(f.x3 - lastX3) > kFrequencyTolerance ||
                       std::fabs(f.rate - lastRate) > kRateTolerance;
    if (!moved) {
        return;
    }
    splitX2.design(f.x2, f.rate);
    splitX1.design(f.x1, f.rate);
    splitX3.design(f.x3, f.rate);
    const BiquadCoefficients ap1 = designAllpass(f.x1, f.rate);
    const BiquadCoefficients ap2 = designAllpass(f.x2, f.rate);
    const BiquadCoefficients ap3 = designAllpass(f.x3, f.rate);
    apHighX1.setCoefficients(ap1);
    apDryX1.setCoefficients(ap1);
    apDryX2.setCoefficients(ap2);
    apBand1X3.setCoefficients(ap3);
    apBand2X3.setCoefficients(ap3);
    apDryX3.setCoefficients(ap3);
    lastX1 = f.x1;
    lastX2 = f.x2;
    lastX3 = f.x3;
    lastRate = f.rate;
}

template <bool Checked>
void BandSplitter::splitRun(const float* inL, const float* inR, int count,
                            const SplitRun& out) noexcept {
    PairedBiquad lowX2a(splitX2.lp1);
    PairedBiquad lowX2b(splitX2.lp2);
    PairedBiquad highX2a(splitX2.hp1);
    PairedBiquad highX2b(splitX2.hp2);
    PairedBiquad lowX1a(splitX1.lp1);
    PairedBiquad lowX1b(splitX1.lp2);
    PairedBiquad highX1a(splitX1.hp1);
    PairedBiquad highX1b(splitX1.hp2);
    PairedBiquad lowX3a(splitX3.lp1);
    PairedBiquad lowX3b(splitX3.lp2);
    PairedBiquad highX3a(splitX3.hp1);
    PairedBiquad highX3b(splitX3.hp2);
    PairedBiquad upper(apHighX1);
    PairedBiquad band1(apBand1X3);
    PairedBiquad band2(apBand2X3);
    PairedBiquad dry1(apDryX1);
    PairedBiquad dry2(apDryX2);
    PairedBiquad dry3(apDryX3);
    const auto put = [](DoublePair v, float* l, float* r, int i) {
        const FloatPair f = narrow(v);
        l[i] = f.left();
        r[i] = f.right();
    };
    for (int i = 0; i < count; ++i) {
        const DoublePair x = widen(FloatPair::of(inL[i], inR[i]));
        const DoublePair low =
            lowX2b.template stepChecked<Checked>(lowX2a.template stepChecked<Checked>(x));
        const DoublePair high =
            highX2b.template stepChecked<Checked>(highX2a.template stepChecked<Checked>(x));
        const DoublePair b1 =
            lowX1b.template stepChecked<Checked>(lowX1a.template stepChecked<Checked>(low));
        const DoublePair b2 =
            highX1b.template stepChecked<Checked>(highX1a.template stepChecked<Checked>(low));
        const DoublePair up = upper.template stepChecked<Checked>(high);
        put(band1.template stepChecked<Checked>(b1), out.bandL[0], out.bandR[0], i);
        put(band2.template stepChecked<Checked>(b2), out.bandL[1], out.bandR[1], i);
        put(lowX3b.template stepChecked<Checked>(lowX3a.template stepChecked<Checked>(up)),
            out.bandL[2], out.bandR[2], i);
        put(highX3b.template stepChecked<Checked>(highX3a.template stepChecked<Checked>(up)),
            out.bandL[3], out.bandR[3], i);
        put(dry3.template stepChecked<Checked>(
                dry2.template stepChecked<Checked>(dry1.template stepChecked<Checked>(x))),
            out.dryL, out.dryR, i);
    }
    lowX2a.store(splitX2.lp1);
    lowX2b.store(splitX2.lp2);
    highX2a.store(splitX2.hp1);
    highX2b.store(splitX2.hp2);
    lowX1a.store(splitX1.lp1);
    lowX1b.store(splitX1.lp2);
    highX1a.store(splitX1.hp1);
    highX1b.store(splitX1.hp2);
    lowX3a.store(splitX3.lp1);
    lowX3b.store(splitX3.lp2);
    highX3a.store(splitX3.hp1);
    highX3b.store(splitX3.hp2);
    upper.store(apHighX1);
    band1.store(apBand1X3);
    band2.store(apBand2X3);
    dry1.store(apDryX1);
    dry2.store(apDryX2);
    dry3.store(apDryX3);
}

namespace {

// True when every value is finite: x - x is 0 for finite x and NaN otherwise, and a sum with a
// NaN stays NaN, in any order (four independent sums here).
bool allFinite(const float* v, int count) noexcept {
    return finiteSum(v, count) == 0.0f;
}
bool allFinite(const StereoBiquad& q) noexcept {
    return std::isfinite(q.s1L) && std::isfinite(q.s2L) && std::isfinite(q.s1R) &&
           std::isfinite(q.s2R);
}

} // namespace

VANTOR_HOT_PATH
void BandSplitter::processRun(const float* inL, const float* inR, int count,
                              const SplitRun& out) noexcept {
    // The guard against non-finite section outputs only acts on corrupted state. Run without
    // it, and if anything came out non-finite, run the same samples again with it from the
    // saved states: finite outputs mean no section produced a non-finite value, since one
    // would have reached an output.
    const BandSplitter saved = *this;
    splitRun<false>(inL, inR, count, out);
    bool finite = allFinite(out.dryL, count) && allFinite(out.dryR, count);
    for (int b = 0; b < kSplitBandCount; ++b) {
        finite = finite && allFinite(out.bandL[static_cast<std::size_t>(b)], count) &&
                 allFinite(out.bandR[static_cast<std::size_t>(b)], count);
    }
    for (const StereoBiquad* q :
         {&splitX2.lp1, &splitX2.lp2, &splitX2.hp1, &splitX2.hp2, &splitX1.lp1, &splitX1.lp2,
          &splitX1.hp1, &splitX1.hp2, &splitX3.lp1, &splitX3.lp2, &splitX3.hp1, &splitX3.hp2,
          &apHighX1, &apBand1X3, &apBand2X3, &apDryX1, &apDryX2, &apDryX3}) {
        finite = finite && allFinite(*q);
    }
    if (!finite) {
        *this = saved;
        splitRun<true>(inL, inR, count, out);
    }
}

void BandSplitter::flushTinyStates() noexcept {
    splitX2.flushTinyState();
    splitX1.flushTinyState();
    splitX3.flushTinyState();
    apHighX1.flushTinyState();
    apBand1X3.flushTinyState();
    apBand2X3.flushTinyState();
    apDryX1.flushTinyState();
    apDryX2.flushTinyState();
    apDryX3.flushTinyState();
}

void BandSplitter::clearState() noexcept {
    splitX2.clearState();
    splitX1.clearState();
    splitX3.clearState();
    apHighX1.clearState();
    apBand1X3.clearState();
    apBand2X3.clearState();
    apDryX1.clearState();
    apDryX2.clearState();
    apDryX3.clearState();
}

} // namespace vantor::dsp
