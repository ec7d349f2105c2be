// The audio callback as hosts call it: buffer layouts, the floating-point mode, sample-rate
// changes while audio runs.

#include "module_host.h"

#include <atomic>
#include <cmath>
#include <random>
#include <thread>
#include <vector>
#include <xmmintrin.h>

namespace vantor::test {
namespace {

std::vector<float> noise(std::size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> dist(-0.5f, 0.5f);
    std::vector<float> v(n);
    for (float& x : v) {
        x = dist(rng);
    }
    return v;
}

class Audio : public ::testing::Test {
protected:
    static constexpr int32_t kFrames = 256;
    ModuleHost module;
    Instance instance{module};

    void SetUp() override {
        instance.dispatch(vst2::effSetSampleRate, 0, 0, nullptr, 48000.0f);
        instance.dispatch(vst2::effSetBlockSize, 0, kFrames);
        instance.dispatch(vst2::effMainsChanged, 0, 1);
        // A driven program, so that processing visibly differs from a copy.
        instance.dispatch(vst2::effSetProgram, 0, 16);
    }
};

TEST_F(Audio, InPlaceEqualsSeparateBuffers) {
    auto left = noise(kFrames, 1);
    auto right = noise(kFrames, 2);
    Instance twin(module);
    twin.dispatch(vst2::effSetSampleRate, 0, 0, nullptr, 48000.0f);
    twin.dispatch(vst2::effSetProgram, 0, 16);

    std::vector<float> outL(kFrames), outR(kFrames);
    float* in[2] = {left.data(), right.data()};
    float* out[2] = {outL.data(), outR.data()};
    twin.process(in, out, kFrames);

    float* inPlace[2] = {left.data(), right.data()};
    instance.process(inPlace, inPlace, kFrames);
    EXPECT_EQ(left, outL);
    EXPECT_EQ(right, outR);
    EXPECT_NE(outL, noise(kFrames, 1)); // it did process
}

TEST_F(Audio, SingleOutputBufferGetsTheRightChannelLast) {
    auto left = noise(kFrames, 3);
    auto right = noise(kFrames, 4);
    std::vector<float> mono(kFrames), outL(kFrames), outR(kFrames);
    Instance twin(module);
    twin.dispatch(vst2::effSetSampleRate, 0, 0, nullptr, 48000.0f);
    twin.dispatch(vst2::effSetProgram, 0, 16);

    float* in[2] = {left.data(), right.data()};
    float* single[2] = {mono.data(), nullptr};
    instance.process(in, single, kFrames);
    float* both[2] = {outL.data(), outR.data()};
    twin.process(in, both, kFrames);
    EXPECT_EQ(mono, outR);
}

TEST_F(Audio, MissingInputsSilenceTheOutputs) {
    std::vector<float> outL(kFrames, 0.7f), outR(kFrames, 0.7f);
    float* out[2] = {outL.data(), outR.data()};
    instance.process(nullptr, out, kFrames);
    EXPECT_EQ(outL, std::vector<float>(kFrames, 0.0f));
    EXPECT_EQ(outR, std::vector<float>(kFrames, 0.0f));

    std::fill(outL.begin(), outL.end(), 0.7f);
    float* noInputs[2] = {nullptr, nullptr};
    instance.process(noInputs, out, kFrames);
    EXPECT_EQ(outL, std::vector<float>(kFrames, 0.0f));
}

TEST_F(Audio, EmptyOrOutputlessBlocksDoNothing) {
    auto left = noise(8, 5);
    float* in[2] = {left.data(), left.data()};
    instance.process(in, nullptr, 8);
    float* noOutput[2] = {nullptr, nullptr};
    instance.process(in, noOutput, 8);
    std::vector<float> out(8, 0.25f);
    float* outs[2] = {out.data(), out.data()};
    instance.process(in, outs, 0);
    instance.process(in, outs, -4);
    EXPECT_EQ(out, std::vector<float>(8, 0.25f));
}

// A host that trusts canDo("bypass") stops bypassing the plug-in itself: effSetBypass must
// switch the copy on and off, without touching a parameter or reporting automation.
TEST_F(Audio, HostBypassSwitchesBetweenExactCopyAndProcessing) {
    const std::vector<float> left = noise(kFrames, 8);
    const std::vector<float> right = noise(kFrames, 9);
    const int32_t count = instance.effect->numParams;
    std::vector<float> before(static_cast<std::size_t>(count));
    for (int32_t id = 0; id < count; ++id) {
        before[static_cast<std::size_t>(id)] = instance.effect->getParameter(instance.effect, id);
    }
    automationLog().clear();
    const struct {
        intptr_t value;
        bool copies;
    } steps[] = {{1, true}, {1, true}, {0, false}, {1, true}, {0, false}};
    for (const auto& step : steps) {
        EXPECT_EQ(instance.dispatch(vst2::effSetBypass, 0, step.value), 1) << step.value;
        std::vector<float> outL(kFrames), outR(kFrames);
        std::vector<float> inL = left, inR = right;
        float* in[2] = {inL.data(), inR.data()};
        float* out[2] = {outL.data(), outR.data()};
        instance.process(in, out, kFrames);
        EXPECT_EQ(outL == left && outR == right, step.copies) << "bypass " << step.value;
    }
    EXPECT_EQ(instance.dispatch(vst2::effCanDo, 0, 0, const_cast<char*>("bypass")), 1);
    for (int32_t id = 0; id < count; ++id) {
        EXPECT_EQ(instance.effect->getParameter(instance.effect, id),
                  before[static_cast<std::size_t>(id)])
            << id;
    }
    EXPECT_TRUE(automationLog().empty());
}

TEST_F(Audio, CallersFloatingPointModeIsRestored) {
    const unsigned before = _mm_getcsr();
    _mm_setcsr(before & ~0x8040u); // caller runs without flush-to-zero
    const unsigned callerMode = _mm_getcsr();
    auto left = noise(kFrames, 6);
    float* io[2] = {left.data(), left.data()};
    instance.process(io, io, kFrames);
    EXPECT_EQ(_mm_getcsr(), callerMode);
    instance.process(nullptr, io, kFrames);
    EXPECT_EQ(_mm_getcsr(), callerMode);
    _mm_setcsr(before);
}

TEST_F(Audio, SampleRateChangesWhileAudioRuns) {
    std::atomic<bool> stop{false};
    std::atomic<bool> finite{true};
    std::atomic<long> blocks{0};
    std::thread audio([&] {
        auto left = noise(kFrames, 7);
        std::vector<float> outL(kFrames), outR(kFrames);
        float* in[2] = {left.data(), left.data()};
        float* out[2] = {outL.data(), outR.data()};
        while (!stop.load()) {
            instance.process(in, out, kFrames);
            for (const float x : outL) {
                if (!std::isfinite(x) || std::fabs(x) > 4.0f) {
                    finite = false;
                }
            }
            blocks.fetch_add(1);
        }
    });
    const float rates[] = {44100, 96000, 8000, 384000, 7999, 0, -1, NAN, INFINITY, 48000};
    for (int round = 0; round < 20; ++round) {
        for (const float rate : rates) {
            EXPECT_EQ(instance.dispatch(vst2::effSetSampleRate, 0, 0, nullptr, rate), 1);
        }
    }
    while (blocks.load() < 100) {
        std::this_thread::yield();
    }
    stop = true;
    audio.join();
    EXPECT_TRUE(finite.load());
}

TEST_F(Audio, SuspendAndResumeAnswerOne) {
    EXPECT_EQ(instance.dispatch(vst2::effMainsChanged, 0, 0), 1);
    EXPECT_EQ(instance.dispatch(vst2::effMainsChanged, 0, 1), 1);
}

} // namespace
} // namespace vantor::test
