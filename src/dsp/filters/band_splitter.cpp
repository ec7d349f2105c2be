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

// Sections that run side by side share four lanes: the low and high halves of each split
// point, the allpasses of bands 1 and 2, and the upper branch's allpass with the dry path's
// first. The dry path's second and third allpasses follow one another and stay in pairs.
template <bool Checked>
void BandSplitter::splitRun(const float* inL, const float* inR, int count,
                            const SplitRun& out) noexcept {
    QuadBiquad x2a(splitX2.lp1, splitX2.hp1);
    QuadBiquad x2b(splitX2.lp2, splitX2.hp2);
    QuadBiquad x1a(splitX1.lp1, splitX1.hp1);
    QuadBiquad x1b(splitX1.lp2, splitX1.hp2);
    QuadBiquad x3a(splitX3.lp1, splitX3.hp1);
    QuadBiquad x3b(splitX3.lp2, splitX3.hp2);
    QuadBiquad lowBands(apBand1X3, apBand2X3);
    QuadBiquad upperAndDry(apHighX1, apDryX1);
    PairedBiquad dry2(apDryX2);
    PairedBiquad dry3(apDryX3);
    const auto put = [](DoublePair v, float* l, float* r, int i) {
        const FloatPair f = narrow(v);
        l[i] = f.left();
        r[i] = f.right();
    };
    for (int i = 0; i < count; ++i) {
        const DoublePair x = widen(FloatPair::of(inL[i], inR[i]));
        // low | high of X2, then band 1 | band 2 from the low side of X1.
        const DoubleQuad x2 = x2b.template stepChecked<Checked>(
            x2a.template stepChecked<Checked>(DoubleQuad::of(x, x)));
        const DoubleQuad x1 = x1b.template stepChecked<Checked>(
            x1a.template stepChecked<Checked>(DoubleQuad::of(x2.low(), x2.low())));
        const DoubleQuad b12 = lowBands.template stepChecked<Checked>(x1);
        // The upper branch | the dry path's first allpass, then bands 3 | 4 from X3.
        const DoubleQuad upDry =
            upperAndDry.template stepChecked<Checked>(DoubleQuad::of(x2.high(), x));
        const DoublePair up = upDry.low();
        const DoubleQuad b34 = x3b.template stepChecked<Checked>(
            x3a.template stepChecked<Checked>(DoubleQuad::of(up, up)));
        put(b12.low(), out.bandL[0], out.bandR[0], i);
        put(b12.high(), out.bandL[1], out.bandR[1], i);
        put(b34.low(), out.bandL[2], out.bandR[2], i);
        put(b34.high(), out.bandL[3], out.bandR[3], i);
        put(dry3.template stepChecked<Checked>(dry2.template stepChecked<Checked>(upDry.high())),
            out.dryL, out.dryR, i);
    }
    x2a.store(splitX2.lp1, splitX2.hp1);
    x2b.store(splitX2.lp2, splitX2.hp2);
    x1a.store(splitX1.lp1, splitX1.hp1);
    x1b.store(splitX1.lp2, splitX1.hp2);
    x3a.store(splitX3.lp1, splitX3.hp1);
    x3b.store(splitX3.lp2, splitX3.hp2);
    lowBands.store(apBand1X3, apBand2X3);
    upperAndDry.store(apHighX1, apDryX1);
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
