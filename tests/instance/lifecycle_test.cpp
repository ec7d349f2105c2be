#include "instance_fixture.h"
#include "plugin/audio_callback.h"

#include <chrono>
#include <cmath>
#include <thread>

namespace vantor::test {
namespace {

using Lifecycle = InstanceTest;

TEST_F(Lifecycle, SampleRatesOutsideTheRangeBecome44100) {
    const struct {
        float requested;
        float used;
    } cases[] = {
        {8000, 8000}, {384000, 384000}, {48000, 48000}, {7999, 44100},     {384001, 44100},
        {0, 44100},   {-48000, 44100},  {NAN, 44100},   {INFINITY, 44100},
    };
    for (const auto& c : cases) {
        instance->changeSampleRate(c.requested);
        EXPECT_EQ(instance->sampleRate(), c.used) << c.requested;
        EXPECT_TRUE(instance->audio().audioIdle.load());
        EXPECT_FALSE(instance->audio().reconfiguring.load());
    }
}

TEST_F(Lifecycle, RateChangeWaitsForTheAudioThreadToLeave) {
    instance->changeSampleRate(44100);
    instance->audio().activeCallbacks = 1; // an audio callback is inside processing
    std::thread control([&] { instance->changeSampleRate(96000); });
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    EXPECT_TRUE(instance->audio().reconfiguring.load());
    EXPECT_EQ(instance->sampleRate(), 44100.0f);
    instance->audio().activeCallbacks = 0;
    control.join();
    EXPECT_EQ(instance->sampleRate(), 96000.0f);
    EXPECT_FALSE(instance->audio().reconfiguring.load());
}

TEST_F(Lifecycle, RateChangeGivesUpWaitingOnAStalledAudioThread) {
    instance->audio().activeCallbacks = 1; // never leaves
    instance->changeSampleRate(48000);
    EXPECT_EQ(instance->sampleRate(), 48000.0f);
    instance->audio().activeCallbacks = 0;
}

TEST_F(Lifecycle, BlocksDuringAReconfigurationPassThrough) {
    instance->selectProgram(16);
    instance->audio().reconfiguring = true;
    std::vector<float> in(64, 0.5f), outL(64), outR(64);
    float* inputs[2] = {in.data(), in.data()};
    float* outputs[2] = {outL.data(), outR.data()};
    {
        AudioCallScope scope(*instance);
        renderAudio(*instance, scope, inputs, outputs, 64);
    }
    EXPECT_EQ(outL, in);
    EXPECT_EQ(instance->audio().activeCallbacks.load(), 0);
    instance->audio().reconfiguring = false;
}

TEST_F(Lifecycle, BypassCopiesExactly) {
    instance->selectProgram(16);
    instance->audio().bypassed = true;
    std::vector<float> left(128), right(128), outL(128), outR(128);
    for (int i = 0; i < 128; ++i) {
        left[static_cast<std::size_t>(i)] = std::sin(0.1f * static_cast<float>(i));
        right[static_cast<std::size_t>(i)] = std::cos(0.1f * static_cast<float>(i));
    }
    float* inputs[2] = {left.data(), right.data()};
    float* outputs[2] = {outL.data(), outR.data()};
    {
        AudioCallScope scope(*instance);
        renderAudio(*instance, scope, inputs, outputs, 128);
    }
    EXPECT_EQ(outL, left);
    EXPECT_EQ(outR, right);
}

TEST_F(Lifecycle, IdleAfterFortySilentBlocksAndClearedByOneLoudBlock) {
    std::vector<float> silence(64, 0.0f), loud(64, 0.5f), out(64);
    float* quiet[2] = {silence.data(), silence.data()};
    float* noisy[2] = {loud.data(), loud.data()};
    float* outputs[2] = {out.data(), out.data()};
    auto render = [&](float** inputs) {
        AudioCallScope scope(*instance);
        renderAudio(*instance, scope, inputs, outputs, 64);
    };
    render(noisy);
    EXPECT_FALSE(instance->audio().audioIdle.load());
    // Meters fall by a factor per block; wait until they read silence, then count 40 blocks.
    int blocks = 0;
    while (!instance->audio().audioIdle.load() && blocks < 1000) {
        render(quiet);
        ++blocks;
    }
    EXPECT_TRUE(instance->audio().audioIdle.load());
    EXPECT_EQ(instance->audio().idleBlocks, 40);
    render(noisy);
    EXPECT_FALSE(instance->audio().audioIdle.load());
    EXPECT_EQ(instance->audio().idleBlocks, 0);
}

TEST_F(Lifecycle, PassThroughCopyHonoursChannelCounts) {
    std::vector<float> left(16, 1.0f), right(16, 2.0f), outL(16), outR(16);
    float* inputs[2] = {left.data(), right.data()};
    float* outputs[2] = {outL.data(), outR.data()};
    passThroughCopy(inputs, outputs, 1, 2, 16); // one input feeds both outputs
    EXPECT_EQ(outR, left);
    passThroughCopy(inputs, outputs, 2, 1, 16); // one output takes the left channel only
    EXPECT_EQ(outL, left);
    passThroughCopy(inputs, outputs, 0, 2, 16); // no inputs: silence
    EXPECT_EQ(outL, std::vector<float>(16, 0.0f));
    passThroughCopy(inputs, nullptr, 2, 2, 16);
    passThroughCopy(inputs, outputs, 2, 0, 16);
}

} // namespace
} // namespace vantor::test
