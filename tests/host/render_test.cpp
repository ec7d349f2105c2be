// vantor-host renders must equal, sample for sample, the same blocks processed in-process
// through the ABI, with every way of choosing programs and parameters.

#include "demo_signal.h"
#include "home/scratch_folder.h"
#include "host_process.h"
#include "reference_host.h"
#include "test_audio.h"
#include "test_paths.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace vantor::host::test {

using vantor::test::ScratchFolder;
namespace {

constexpr double kSignalSeconds = 0.4;
constexpr int kDefaultBlock = 512;

// Compares two renders and names the first sample that differs.
void expectSameAudio(const TestAudio& expected, const TestAudio& actual) {
    ASSERT_EQ(expected.channels, actual.channels);
    ASSERT_EQ(expected.rate, actual.rate);
    ASSERT_EQ(expected.samples.size(), actual.samples.size());
    for (std::size_t i = 0; i < expected.samples.size(); ++i) {
        if (expected.samples[i] != actual.samples[i]) {
            FAIL() << "sample " << i << " (frame "
                   << i / static_cast<std::size_t>(expected.channels) << ") differs: in-process "
                   << expected.samples[i] << ", vantor-host " << actual.samples[i];
        }
    }
}

struct RenderCase {
    const char* name;
    int channels;
    int rate;
    int block;
    double tailSeconds;
    std::vector<std::string> options;
    // The same settings, made through the ABI.
    std::function<void(ReferenceHost&)> apply;
};

void setByName(ReferenceHost& host, const char* name, float value) {
    const int index = host.parameterIndex(name);
    ASSERT_GE(index, 0) << name;
    host.setParameter(index, value);
}

// Test names and logs show the case's name rather than its bytes.
void PrintTo(const RenderCase& c, std::ostream* out) {
    *out << c.name;
}

const std::vector<RenderCase>& renderCases() {
    static const std::vector<RenderCase> cases{
        {"InitProgramDefaultBlock",
         2,
         48000,
         kDefaultBlock,
         0.0,
         {},
         [](ReferenceHost&) {
         }},
        {"ProgramByIndexOddBlock",
         2,
         44100,
         300,
         0.0,
         {"--program", "11", "--block", "300"},
         [](ReferenceHost& host) {
             host.setProgram(11);
         }},
        {"ProgramByName",
         2,
         44100,
         kDefaultBlock,
         0.0,
         {"--program", "17 Parallel Drum Smash"},
         [](ReferenceHost& host) {
             host.setProgram(16);
         }},
        {"ParametersByNameAndId",
         2,
         48000,
         256,
         0.0,
         {"--block", "256", "--param", "B1Drv=0.8", "--param", "4=0.75", "--param=B3Typ=0.5"},
         [](ReferenceHost& host) {
             setByName(host, "B1Drv", 0.8f);
             host.setParameter(4, 0.75f);
             setByName(host, "B3Typ", 0.5f);
         }},
        {"ParameterAfterProgram",
         2,
         44100,
         kDefaultBlock,
         0.0,
         {"--param", "B3Drv=0.05", "--program", "37 2027 Winding Bass"},
         [](ReferenceHost& host) {
             host.setProgram(36);
             setByName(host, "B3Drv", 0.05f);
         }},
        {"MonoFileFeedsBothInputs",
         1,
         44100,
         128,
         0.0,
         {"--program", "5", "--block", "128"},
         [](ReferenceHost& host) {
             host.setProgram(5);
         }},
        {"TailOfSilence",
         2,
         44100,
         kDefaultBlock,
         0.25,
         {"--program", "16", "--tail", "0.25"},
         [](ReferenceHost& host) {
             host.setProgram(16);
         }},
    };
    return cases;
}

class HostRenderMatchesInProcess : public testing::TestWithParam<RenderCase> {};

TEST_P(HostRenderMatchesInProcess, SampleForSample) {
    const RenderCase& c = GetParam();
    ScratchFolder folder;
    const TestAudio input = makeTestSignal(c.rate, c.channels, kSignalSeconds);
    ASSERT_TRUE(writeFloatWav(folder.file("in.wav"), input));

    std::vector<std::string> args{"render", folder.file("in.wav"), folder.file("out.wav"),
                                  "--plugin", kPluginModule};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const HostRun run = runHost(args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("rendered"), std::string::npos) << run.out;

    ReferenceHost reference(kPluginModule);
    ASSERT_TRUE(reference.loaded());
    reference.prepare(static_cast<float>(c.rate), c.block);
    c.apply(reference);
    const auto tailFrames = static_cast<int>(c.tailSeconds * c.rate + 0.5);
    const TestAudio expected = reference.render(input, c.block, tailFrames);

    expectSameAudio(expected, readAudio(folder.file("out.wav")));
}

INSTANTIATE_TEST_SUITE_P(Cases, HostRenderMatchesInProcess, testing::ValuesIn(renderCases()),
                         [](const testing::TestParamInfo<RenderCase>& param) {
                             return std::string(param.param.name);
                         });

// The settings must reach the plug-in: a driven program sounds different from the clean
// Init program on the same input (otherwise the matches above could all be "nothing applied").
TEST(HostRenderSettings, ProgramChangesTheSound) {
    ScratchFolder folder;
    ASSERT_TRUE(writeFloatWav(folder.file("in.wav"), makeTestSignal(44100, 2, kSignalSeconds)));
    const std::vector<std::string> base{"render", folder.file("in.wav"), "--plugin", kPluginModule};
    auto render = [&](const std::string& out, const std::string& program) {
        std::vector<std::string> args = base;
        args.push_back(folder.file(out));
        args.insert(args.end(), {"--program", program});
        return runHost(args).exitCode;
    };
    ASSERT_EQ(render("clean.wav", "0"), 0);
    ASSERT_EQ(render("smash.wav", "17 Parallel Drum Smash"), 0);
    EXPECT_NE(readAudio(folder.file("clean.wav")).samples,
              readAudio(folder.file("smash.wav")).samples);
}

// Without IN the built-in demo is rendered: the same material the host generates, processed.
TEST(HostDemoRender, NeedsNoInputAndMatchesInProcess) {
    // A low rate keeps the few seconds of demo quick to render twice.
    constexpr int kRate = 22050;
    ScratchFolder folder;
    const HostRun run =
        runHost({"render", folder.file("demo.flac"), "--plugin", kPluginModule, "--program", "12",
                 "--rate", std::to_string(kRate), "--encoding", "float"});
    // FLAC cannot hold float samples: refused before anything is written.
    EXPECT_EQ(run.exitCode, 3);

    const HostRun demo = runHost({"render", folder.file("demo.wav"), "--plugin", kPluginModule,
                                  "--program", "12", "--rate", std::to_string(kRate)});
    ASSERT_EQ(demo.exitCode, 0) << demo.err;
    EXPECT_NE(demo.out.find("demo"), std::string::npos) << demo.out;

    TestAudio source;
    source.rate = kRate;
    source.channels = kDemoChannels;
    source.samples = generateDemoSignal(kRate);
    ReferenceHost reference(kPluginModule);
    ASSERT_TRUE(reference.loaded());
    reference.prepare(static_cast<float>(kRate), kDefaultBlock);
    reference.setProgram(12);
    expectSameAudio(reference.render(source, kDefaultBlock), readAudio(folder.file("demo.wav")));
}

TEST(HostDemoRender, IsAFewSecondsOfDeterministicStereo) {
    constexpr int kRate = 44100;
    const std::vector<float> demo = generateDemoSignal(kRate);
    const std::size_t frames = demo.size() / kDemoChannels;
    const double seconds = static_cast<double>(frames) / kRate;
    EXPECT_GE(seconds, 2.0);
    EXPECT_LE(seconds, 10.0);
    float peak = 0.0f;
    bool channelsDiffer = false;
    for (std::size_t i = 0; i < frames; ++i) {
        const float left = demo[kDemoChannels * i];
        const float right = demo[kDemoChannels * i + 1];
        peak = std::max({peak, std::fabs(left), std::fabs(right)});
        channelsDiffer = channelsDiffer || left != right;
    }
    EXPECT_FLOAT_EQ(peak, kDemoPeak);
    EXPECT_TRUE(channelsDiffer) << "the demo should exercise the stereo path";
    EXPECT_EQ(demo, generateDemoSignal(kRate)) << "the demo must be the same on every run";
}

} // namespace
} // namespace vantor::host::test
