// The analysis data after known blocks: meters (instant rise, 0.86 fall per block), band meters,
// effective drives, the MATCH gain in dB and the scope rings.

#include "dsp/drive_processor.h"
#include "dsp_test_support.h"

#include <cmath>
#include <gtest/gtest.h>

namespace vantor {
namespace {

using test::Parameters;
using test::Stereo;

// The whole signal goes in as one block whatever its length, so each call is exactly one step of
// the per-block meter fall. The output is thrown away, and the length comes from the left channel,
// so both channels must be equally long.
void process(dsp::DriveProcessor& processor, const Stereo& in, const Parameters& p) {
    Stereo out{std::vector<float>(in.left.size()), std::vector<float>(in.left.size())};
    processor.processBlock(in.left.data(), in.right.data(), out.left.data(), out.right.data(),
                           static_cast<int>(in.left.size()), p.data());
}

Stereo constant(std::size_t n, float left, float right) {
    return {std::vector<float>(n, left), std::vector<float>(n, right)};
}

TEST(Analysis, MetersRiseInstantlyAndFallPerBlock) {
    Parameters p = test::neutralParameters();
    p[model::kInGain] = model::inGainNormalized(6.0f);
    dsp::DriveProcessor processor;
    // The input gain glides from unity, so a long first block settles it.
    Stereo in = constant(4800, 0.0f, 0.0f);
    // The impulses sit near the end of the block, after the glide, so the peaks carry the full
    // gain. The right one is negative because the meter has to show the magnitude.
    in.left[4000] = 0.5f;
    in.right[4100] = -0.25f;
    process(processor, in, p);
    const dsp::AnalysisData& a = processor.analysis();
    // 10^(6/20) is about 1.995, which puts the expected peaks near 0.998 on the left and 0.499 on
    // the right.
    const float gain = std::pow(10.0f, 6.0f / 20.0f);
    EXPECT_NEAR(a.inMeterL.load(), 0.5f * gain, 1e-4f);
    EXPECT_NEAR(a.inMeterR.load(), 0.25f * gain, 1e-4f);
    const float outL = a.outMeterL.load();
    EXPECT_GT(outL, 0.1f);
    // Both expectations start from the readings themselves, so the loop tests only the fall and
    // not the error of the first peak. After five silent blocks the input meter stands at 0.86^5,
    // about 0.47 of its start.
    float expectedIn = a.inMeterL.load();
    float expectedOut = outL;
    for (int block = 0; block < 5; ++block) {
        process(processor, constant(64, 0.0f, 0.0f), p);
        expectedIn *= 0.86f;
        // The output still rings a little after the impulse; it falls at least as fast.
        EXPECT_FLOAT_EQ(a.inMeterL.load(), expectedIn);
        // The floor of 1e-3 matters once the meter is low, where ringing can exceed the fallen
        // value. The bound is then renewed from the actual reading, so each block is compared with
        // the one before.
        EXPECT_LE(a.outMeterL.load(), std::max(expectedOut * 0.86f + 1e-6f, 1e-3f));
        expectedOut = a.outMeterL.load();
    }
    // A louder block raises at once.
    process(processor, constant(64, 0.9f, 0.0f), p);
    // The peak is about 1.796, so the meter also has to read above 1 without being limited.
    EXPECT_NEAR(a.inMeterL.load(), 0.9f * gain, 1e-4f);
}

TEST(Analysis, BandMetersAndEffectiveDrives) {
    Parameters p = test::neutralParameters();
    p[model::bandParameter(0, model::kSlotDrv)] = 0.3f;
    // DYN at 0.9 lies above its centre of 0.5 and is therefore positive, which must lift the
    // effective drive at least 0.05 above the parameter's 0.4.
    p[model::bandParameter(1, model::kSlotTyp)] =
        model::engineValue(7); // SUB SLAM with positive DYN
    p[model::bandParameter(1, model::kSlotDrv)] = 0.4f;
    p[model::bandParameter(1, model::kSlotDyn)] = 0.9f;
    p[model::bandParameter(3, model::kSlotMute)] = 1.0f;
    dsp::DriveProcessor processor;
    process(processor, test::noiseStereo(8192, 0.9f, 21), p);
    const dsp::AnalysisData& a = processor.analysis();
    EXPECT_NEAR(a.bandEffDrive[0].load(), 0.3f, 1e-4f);
    EXPECT_GT(a.bandEffDrive[1].load(), 0.45f);
    EXPECT_EQ(a.bandEffDrive[2].load(), 0.0f);
    for (int b = 0; b < 3; ++b) {
        EXPECT_GT(a.bandMeter[static_cast<std::size_t>(b)].load(), 0.01f) << b;
    }
    // The muted band shows its peak of the first milliseconds, while the gate glides shut; once
    // shut, its meter only falls.
    const float muted = a.bandMeter[3].load();
    EXPECT_GT(muted, 0.01f);
    process(processor, test::noiseStereo(8192, 0.9f, 22), p);
    // The second call counts as one fall although it holds 8192 samples. The exact factor shows
    // that nothing of the new noise passes the shut gate, since a higher peak would have replaced
    // the fallen value.
    EXPECT_NEAR(a.bandMeter[3].load(), 0.86f * muted, 1e-5f);
}

TEST(Analysis, MatchGainInDecibels) {
    Parameters p = test::neutralParameters();
    dsp::DriveProcessor processor;
    process(processor, test::noiseStereo(4096, 0.5f, 23), p);
    EXPECT_EQ(processor.analysis().matchGainDb.load(), 0.0f);
    p[model::kMatch] = 1.0f;
    p[model::kInGain] = model::inGainNormalized(12.0f);
    // The correction needs time to settle, here 192000 samples. The low amplitude keeps the gained
    // peaks near 0.4, and a new seed for each block avoids repeating the same noise.
    for (int i = 0; i < 40; ++i) {
        process(processor, test::noiseStereo(4800, 0.1f, 24 + static_cast<unsigned>(i)), p);
    }
    EXPECT_NEAR(processor.analysis().matchGainDb.load(), -12.0f, 0.05f);
    p[model::kMatch] = 0.0f;
    process(processor, test::noiseStereo(64, 0.5f, 23), p);
    // A single block of 64 samples must bring the value back to exactly 0, so the display does not
    // glide after MATCH is switched off.
    EXPECT_EQ(processor.analysis().matchGainDb.load(), 0.0f);
}

TEST(Analysis, ScopeRingsHoldTheLatestMonoSamples) {
    Parameters p = test::neutralParameters();
    dsp::DriveProcessor processor;
    // 300 samples overrun the ring of 256, so the write index ends at 44 and only samples 44 to
    // 299 remain. Sample 299 lies in slot 43.
    const std::size_t n = 300;
    Stereo in{std::vector<float>(n), std::vector<float>(n)};
    for (std::size_t i = 0; i < n; ++i) {
        // The two ramps differ in sign and slope, so the mono value is i * 0.00025 and differs for
        // every sample. A shifted slot or a missing channel would show.
        in.left[i] = static_cast<float>(i) * 0.001f;
        in.right[i] = -static_cast<float>(i) * 0.0005f;
    }
    in.left[299] = NAN; // read as 0 everywhere, the scope included
    Stereo out{std::vector<float>(n), std::vector<float>(n)};
    processor.processBlock(in.left.data(), in.right.data(), out.left.data(), out.right.data(),
                           static_cast<int>(n), p.data());
    const dsp::AnalysisData& a = processor.analysis();
    EXPECT_EQ(a.scopeWriteIndex.load(), static_cast<int>(n % 256));
    for (std::size_t i = n - 256; i < n; ++i) {
        const float l = i == 299 ? 0.0f : in.left[i];
        EXPECT_EQ(a.scopeIn[i % 256].load(), (l + in.right[i]) * 0.5f) << i;
        EXPECT_EQ(a.scopeOut[i % 256].load(), (out.left[i] + out.right[i]) * 0.5f) << i;
    }
    // The next block continues where this one stopped.
    processor.processBlock(in.left.data(), in.right.data(), out.left.data(), out.right.data(), 10,
                           p.data());
    EXPECT_EQ(a.scopeWriteIndex.load(), static_cast<int>((n + 10) % 256));
    // The input starts again from its first sample, so sample 3 of this block lands in slot 303 %
    // 256 = 47 with the value 0.00075.
    EXPECT_EQ(a.scopeIn[(n + 3) % 256].load(), (in.left[3] + in.right[3]) * 0.5f);
}

TEST(Analysis, ResetLeavesTheAnalysisData) {
    dsp::DriveProcessor processor;
    process(processor, test::noiseStereo(512, 0.5f, 30), test::neutralParameters());
    const float meter = processor.analysis().inMeterL.load();
    // No block runs between the reading and the check, so the meter must be bit for bit the same,
    // even with a new sample rate.
    processor.reset();
    processor.prepare(96000.0);
    EXPECT_EQ(processor.analysis().inMeterL.load(), meter);
}

} // namespace
} // namespace vantor
