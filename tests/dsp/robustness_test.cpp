// Bad input: non-finite and subnormal samples anywhere, any block size, null right channels,
// in-place buffers, parameters at their ends, thresholds and outside 0..1, and decaying tails
// without flush-to-zero.

#include "dsp/drive_processor.h"
#include "dsp_test_support.h"
#include "model/engine_list.h"

#include <cfloat>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace vantor {
namespace {

using test::Parameters;
using test::Stereo;

// A parameter set with a label that SCOPED_TRACE prints, so a failure inside a loop names its
// program.
struct NamedParameters {
    const char* name;
    Parameters values;
};

std::vector<NamedParameters> programs() {
    Parameters typical = test::windingBass();
    Parameters plain = typical;
    // The same program with only the kOversmp switch off, so both settings of it are run on
    // otherwise equal parameters.
    plain[model::kOversmp] = 0.0f;
    return {{"init", test::initParameters()},
            {"punchy bus clipper", test::punchyBusClipper()},
            {"parallel drum smash", test::parallelDrumSmash()},
            {"winding bass", typical},
            {"winding bass 1x", plain},
            {"heaviest 2x", test::heaviestParameters(true)},
            {"heaviest 1x", test::heaviestParameters(false)}};
}

// The ASSERT macros leave only this helper on failure, and the calling test goes on. The loop runs
// over the left length, so the right channel must be at least as long.
void expectSane(const Stereo& out) {
    for (std::size_t i = 0; i < out.left.size(); ++i) {
        ASSERT_TRUE(std::isfinite(out.left[i]) && std::isfinite(out.right[i])) << i;
        ASSERT_LE(std::fabs(out.left[i]), 4.0f) << i;
        ASSERT_LE(std::fabs(out.right[i]), 4.0f) << i;
    }
}

TEST(BadInput, NonFiniteAndExtremeSamplesAnywhere) {
    // Covers the non-finite values, two subnormals, the largest finite floats and a value that is
    // finite but far beyond audio range.
    const float bad[] = {NAN, INFINITY, -INFINITY, 1e-40f, -1e-45f, FLT_MAX, -FLT_MAX, 1e20f};
    for (const NamedParameters& program : programs()) {
        SCOPED_TRACE(program.name);
        for (float value : bad) {
            dsp::DriveProcessor processor;
            processor.prepare(48000.0);
            Stereo in = test::noiseStereo(4096, 0.8f, 8);
            // Hits the first two samples, both sides of the first 512-sample block boundary, the
            // middle of a block and the very last sample.
            for (std::size_t i : {0u, 1u, 511u, 512u, 2000u, 4095u}) {
                in.left[i] = value;
            }
            // The right channel gets two bad samples in a row, at places where the left one is
            // clean.
            in.right[777] = value;
            in.right[778] = value;
            const Stereo out = test::render(processor, in, program.values, 512);
            expectSane(out);
            // The meters are checked as well, because a NaN caught there could outlive the block
            // even with finite audio.
            const dsp::AnalysisData& a = processor.analysis();
            EXPECT_TRUE(std::isfinite(a.inMeterL.load()) && std::isfinite(a.outMeterR.load()));
        }
    }
}

TEST(BadInput, NonFiniteSampleLeavesNoTrace) {
    for (const NamedParameters& program : programs()) {
        SCOPED_TRACE(program.name);
        for (float value : {NAN, INFINITY, -INFINITY}) {
            Stereo in = test::noiseStereo(6000, 0.5f, 9);
            // The twin signal carries 0 where the other carries the bad value. Equal output then
            // shows that the bad sample is read as 0 and leaves nothing behind in filters,
            // envelopes or smoothers.
            Stereo zeroed = in;
            in.left[1000] = value;
            in.right[3000] = value;
            zeroed.left[1000] = 0.0f;
            zeroed.right[3000] = 0.0f;
            dsp::DriveProcessor a;
            dsp::DriveProcessor b;
            const Stereo outA = test::render(a, in, program.values, 512);
            const Stereo outB = test::render(b, zeroed, program.values, 512);
            // The comparison is exact. It would also catch a NaN in the output, as NaN never
            // equals itself.
            ASSERT_EQ(outA.left, outB.left);
            ASSERT_EQ(outA.right, outB.right);
        }
    }
}

TEST(BadInput, BlockSizeDoesNotChangeTheOutput) {
    // Parameters are constant, so blocks of 1, 64, 512 and 8192 give the same samples.
    for (const NamedParameters& program : programs()) {
        SCOPED_TRACE(program.name);
        // 8492 samples are not a multiple of 64, 512 or 8192, so the block grids do not all end
        // together with the signal.
        const Stereo in = test::noiseStereo(8192 + 300, 0.6f, 10);
        dsp::DriveProcessor reference;
        const Stereo expected = test::render(reference, in, program.values, 512);
        for (int block : {1, 64, 8192}) {
            dsp::DriveProcessor processor;
            const Stereo out = test::render(processor, in, program.values, block);
            // Bit-exact equality requires that every state, including parameter smoothing, carries
            // on across block borders without depending on where they fall.
            ASSERT_EQ(out.left, expected.left) << block;
            ASSERT_EQ(out.right, expected.right) << block;
        }
    }
}

TEST(BadInput, NullRightChannelsAndInPlaceBuffers) {
    const Parameters p = test::windingBass();
    const Stereo in = test::noiseStereo(2048, 0.6f, 11);
    // Reference input with the left channel on both sides, which is what a null right input should
    // amount to.
    const Stereo mono{in.left, in.left};

    dsp::DriveProcessor stereo;
    const Stereo expected = test::render(stereo, mono, p, 256);

    // A null right input reads the left one.
    dsp::DriveProcessor nullIn;
    Stereo out{std::vector<float>(2048), std::vector<float>(2048)};
    for (int start = 0; start < 2048; start += 256) {
        // Called directly instead of through render, since the null pointer itself is under test.
        // The offset start keeps consecutive blocks contiguous.
        nullIn.processBlock(in.left.data() + start, nullptr, out.left.data() + start,
                            out.right.data() + start, 256, p.data());
    }
    EXPECT_EQ(out.left, expected.left);
    EXPECT_EQ(out.right, expected.right);

    // A null right output: both channels go to the left buffer, the right one last.
    dsp::DriveProcessor nullOut;
    // One buffer receives both channels, so what survives must equal the right channel of an
    // ordinary stereo run.
    std::vector<float> single(2048);
    for (int start = 0; start < 2048; start += 256) {
        nullOut.processBlock(in.left.data() + start, in.right.data() + start, single.data() + start,
                             nullptr, 256, p.data());
    }
    dsp::DriveProcessor both;
    const Stereo full = test::render(both, in, p, 256);
    EXPECT_EQ(single, full.right);

    // In place: each input sample is read before the output sample is written.
    dsp::DriveProcessor inPlace;
    // Input and output share this copy; in stays intact for the other runs.
    Stereo buffer = in;
    for (int start = 0; start < 2048; start += 256) {
        inPlace.processBlock(buffer.left.data() + start, buffer.right.data() + start,
                             buffer.left.data() + start, buffer.right.data() + start, 256,
                             p.data());
    }
    EXPECT_EQ(buffer.left, full.left);
    EXPECT_EQ(buffer.right, full.right);

    // Null left buffers, null parameters or an empty block do nothing.
    dsp::DriveProcessor idle;
    std::vector<float> untouched(16, 0.25f);
    // The four calls break one condition each: left input, left output, block length, parameters.
    // The other required arguments are valid, so each check is tested by itself.
    idle.processBlock(nullptr, in.right.data(), untouched.data(), nullptr, 16, p.data());
    idle.processBlock(in.left.data(), nullptr, nullptr, untouched.data(), 16, p.data());
    idle.processBlock(in.left.data(), nullptr, untouched.data(), nullptr, 0, p.data());
    idle.processBlock(in.left.data(), nullptr, untouched.data(), nullptr, 16, nullptr);
    EXPECT_EQ(untouched, std::vector<float>(16, 0.25f));
    // The meter still at 0 shows that the refused calls did not process the input either, beyond
    // leaving the buffer alone.
    EXPECT_EQ(idle.analysis().inMeterL.load(), 0.0f);
}

TEST(BadInput, ParametersAtEndsThresholdsAndOutsideRange) {
    std::vector<float> probes = {0.0f, 1.0f,     0.4999999f, 0.5f,    0.5000001f, -1.0f,   2.0f,
                                 NAN,  INFINITY, -INFINITY,  0.0005f, 0.0007143f, 0.99999f};
    // Engine step edges, where the band engine index changes.
    for (int n = 1; n < model::kEngineCount; ++n) {
        // Sixteenths are exact in binary floating point, so for n = 3 the edge is exactly 0.1875
        // and nextafter gives the largest float below it, one probe on each side of the step.
        const float edge = static_cast<float>(n) / 16.0f;
        probes.push_back(std::nextafter(edge, 0.0f));
        probes.push_back(edge);
    }
    const Stereo in = test::noiseStereo(256, 0.9f, 12);
    for (const Parameters& base : {test::heaviestParameters(true), test::punchyBusClipper()}) {
        // One processor serves all probes of a base set, so each render starts from the state the
        // previous setting left and the jumps between settings are exercised too.
        dsp::DriveProcessor processor;
        for (int id = 0; id < model::kParameterCount; ++id) {
            for (float v : probes) {
                Parameters p = base;
                // Only one parameter departs from the base set at a time.
                p[static_cast<std::size_t>(id)] = v;
                const Stereo out = test::render(processor, in, p, 256);
                expectSane(out);
            }
        }
    }
    // Here all parameters take the extreme together, on a fresh processor.
    for (float all : {0.0f, 1.0f, NAN}) {
        Parameters p;
        p.fill(all);
        dsp::DriveProcessor processor;
        expectSane(test::render(processor, test::noiseStereo(4096, 0.9f, 13), p, 512));
    }
}

TEST(BadInput, ExtremeSampleRates) {
    // Both limits, values just below and far above them, zero, a negative rate and NaN.
    for (double rate : {8000.0, 384000.0, 7999.0, 1e9, 0.0, -5.0, static_cast<double>(NAN)}) {
        dsp::DriveProcessor processor;
        processor.prepare(rate);
        // A NaN rate would fail both comparisons, so these lines also show that it was replaced by
        // a number.
        EXPECT_GE(processor.sampleRate(), 8000.0);
        EXPECT_LE(processor.sampleRate(), 384000.0);
        expectSane(test::render(processor, test::noiseStereo(2048, 0.9f, 14),
                                test::heaviestParameters(true), 512));
    }
}

TEST(Denormals, DecayingTailEndsInExactSilenceWithoutFlushToZero) {
    // This test runs with the default floating-point mode: no flush-to-zero, no
    // denormals-are-zero. A burst followed by silence must decay to exact zeros instead of
    // lingering in subnormal numbers.
    for (const NamedParameters& program : programs()) {
        SCOPED_TRACE(program.name);
        dsp::DriveProcessor processor;
        // At the lowest accepted rate the tail of 120000 samples stands for 15 seconds.
        processor.prepare(8000.0);
        // The output is dropped; this run only fills the processor's states so that they have
        // something to decay from.
        test::render(processor, test::noiseStereo(4000, 0.9f, 15), program.values, 512);
        const std::size_t tail = 8000 * 15; // the DC blocker alone needs about 100000 samples
        const Stereo silence{std::vector<float>(tail, 0.0f), std::vector<float>(tail, 0.0f)};
        const Stereo out = test::render(processor, silence, program.values, 512);
        std::size_t subnormal = 0;
        for (std::size_t i = 0; i < tail; ++i) {
            // Counted instead of asserted, because a decaying signal may cross the subnormal range
            // briefly. Fewer than 100 are allowed over both channels together.
            subnormal += std::fpclassify(out.left[i]) == FP_SUBNORMAL ? 1 : 0;
            subnormal += std::fpclassify(out.right[i]) == FP_SUBNORMAL ? 1 : 0;
        }
        EXPECT_LT(subnormal, 100u);
        // The last second must be exactly zero. A negative zero passes too, since it compares
        // equal to 0.
        for (std::size_t i = tail - 8000; i < tail; ++i) {
            ASSERT_EQ(out.left[i], 0.0f) << i;
            ASSERT_EQ(out.right[i], 0.0f) << i;
        }
    }
}

} // namespace
} // namespace vantor
