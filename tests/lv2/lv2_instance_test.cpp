// The LV2 adapter in process: sample rates, ports against the processor, and the state chunk.

#include "descriptor_instance.h"
#include "dsp/drive_processor.h"
#include "lv2/lv2_instance.h"
#include "state/display_value.h"
#include "state/factory_presets.h"
#include "state/state_chunk.h"
#include "state_calls.h"
#include "test_audio.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace vantor::lv2 {
namespace {

using test::DescriptorInstance;
using test::UridMap;

constexpr double kRate = 48000.0;
constexpr uint32_t kBlock = 256;
constexpr int kBlocks = 6;

// Rates outside 8000..384000 Hz run at 44100, as in the VST 2 form.
TEST(Lv2Instance, AcceptsTheHostRateOrFallsBackTo44100) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double hostRate;
        float runs;
    } cases[] = {{8000.0, 8000.0f},    {384000.0, 384000.0f}, {48000.0, 48000.0f},
                 {7999.0, 44100.0f},   {384001.0, 44100.0f},  {0.0, 44100.0f},
                 {-48000.0, 44100.0f}, {nan, 44100.0f}};
    for (const auto& c : cases) {
        EXPECT_EQ(Lv2Instance(c.hostRate).sampleRate(), c.runs) << c.hostRate;
    }
}

// Stereo test material, split into channels.
struct Channels {
    std::vector<float> left, right;
};
Channels testChannels(uint32_t frames) {
    const host::test::TestAudio audio =
        host::test::makeTestSignal(static_cast<int>(kRate), 2, frames / kRate);
    Channels channels;
    for (int64_t i = 0; i < audio.frames(); ++i) {
        channels.left.push_back(audio.samples[static_cast<size_t>(2 * i)]);
        channels.right.push_back(audio.samples[static_cast<size_t>(2 * i + 1)]);
    }
    return channels;
}

// Each program set through the ports in display units renders bit for bit as the processor
// does with the program's normalized values, as the VST 2 form runs it.
TEST(Lv2Instance, EveryProgramThroughThePortsRendersAsTheProcessor) {
    const uint32_t frames = kBlock * kBlocks;
    const Channels in = testChannels(frames);
    for (const state::FactoryPreset& program : state::buildProgramTable()) {
        SCOPED_TRACE(program.name);
        DescriptorInstance lv2(kRate, nullptr);
        for (int id = 0; id < model::kParameterCount; ++id) {
            lv2.controls[static_cast<size_t>(id)] =
                state::exactDisplayValue(id, program.values[static_cast<size_t>(id)]);
        }
        auto reference = std::make_unique<dsp::DriveProcessor>();
        reference->prepare(kRate);
        std::vector<float> outL(frames), outR(frames), refL(frames), refR(frames);
        for (uint32_t at = 0; at < frames; at += kBlock) {
            lv2.run(&in.left[at], &in.right[at], &outL[at], &outR[at], kBlock);
            reference->processBlock(&in.left[at], &in.right[at], &refL[at], &refR[at],
                                    static_cast<int>(kBlock), program.values.data());
        }
        EXPECT_EQ(std::memcmp(outL.data(), refL.data(), frames * sizeof(float)), 0);
        EXPECT_EQ(std::memcmp(outR.data(), refR.data(), frames * sizeof(float)), 0);
    }
}

TEST(Lv2Instance, AChangedPortIsConvertedAndSaved) {
    Lv2Instance instance(kRate);
    std::array<float, model::kParameterCount> ports{};
    for (int id = 0; id < model::kParameterCount; ++id) {
        ports[static_cast<size_t>(id)] =
            state::exactDisplayValue(id, instance.parameterValues()[static_cast<size_t>(id)]);
        instance.connectPort(controlPortOfParameter(id), &ports[static_cast<size_t>(id)]);
    }
    std::vector<float> silence(kBlock), out(kBlock);
    for (const uint32_t port : {kAudioInLeft, kAudioInRight}) {
        instance.connectPort(port, silence.data());
    }
    for (const uint32_t port : {kAudioOutLeft, kAudioOutRight}) {
        instance.connectPort(port, out.data());
    }
    const int b1Drive = model::bandParameter(0, model::kSlotDrv);
    ports[static_cast<size_t>(b1Drive)] = 50.0f;
    ports[model::kXOver2] = 1000.0f;
    instance.run(kBlock);
    EXPECT_EQ(instance.parameterValues()[static_cast<size_t>(b1Drive)], 0.5f);
    EXPECT_EQ(instance.parameterValues()[model::kXOver2], 0.5f);
    const std::optional<state::ChunkContents> saved =
        state::parseStateChunk(instance.stateChunk().data(), instance.stateChunk().size(), 72);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->values, instance.parameterValues());
}

TEST(Lv2State, ARestoredChunkIsSavedBackUnchanged) {
    UridMap map;
    DescriptorInstance lv2(kRate, map.features());
    const state::FactoryPreset program = state::buildProgramTable()[52];
    std::array<float, model::kParameterCount> values = program.values;
    values[model::kXOver1] = std::nextafter(values[model::kXOver1], 1.0f); // off the program
    const std::string chunk = state::buildStateChunk(52, values);
    ASSERT_EQ(test::restoreStateChunk(lv2.state(), lv2.handle(), map, chunk), LV2_STATE_SUCCESS);
    EXPECT_EQ(test::savedStateChunk(lv2.state(), lv2.handle(), map), chunk);
}

TEST(Lv2State, ARejectedChunkChangesNothing) {
    UridMap map;
    DescriptorInstance lv2(kRate, map.features());
    const std::optional<std::string> before = test::savedStateChunk(lv2.state(), lv2.handle(), map);
    ASSERT_TRUE(before.has_value());
    EXPECT_EQ(before->rfind("VANTORDRIVE_V2:0:", 0), 0u);
    for (const std::string bad : {"VANTORDRIVE_V2:72:0.5,", "VANTORDRIVE_V3:0:", "junk"}) {
        EXPECT_NE(test::restoreStateChunk(lv2.state(), lv2.handle(), map, bad), LV2_STATE_SUCCESS);
        EXPECT_EQ(test::savedStateChunk(lv2.state(), lv2.handle(), map), before);
    }
}

// Without a URID map the chunk has no key to be stored under: the host is told so.
TEST(Lv2State, WithoutAUridMapThereIsNoState) {
    UridMap map;
    DescriptorInstance lv2(kRate, nullptr);
    EXPECT_FALSE(test::savedStateChunk(lv2.state(), lv2.handle(), map).has_value());
}

} // namespace
} // namespace vantor::lv2
