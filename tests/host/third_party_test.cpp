// The same binary hosts LinuxVST effects from other vendors (Debian's zam-plugins): it loads
// them, describes them and renders through them without trouble.

#include "home/scratch_folder.h"
#include "host_process.h"
#include "test_audio.h"
#include "test_paths.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace vantor::host::test {

using vantor::test::ScratchFolder;
namespace {

class HostThirdPartyPlugin : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        if (access(GetParam(), R_OK) != 0) {
            GTEST_SKIP() << GetParam() << " is not installed (Debian package zam-plugins)";
        }
    }
};

TEST_P(HostThirdPartyPlugin, InfoDescribesIt) {
    const HostRun run = runHost({"info", "--plugin", GetParam()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("ZamComp"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("CanReplacing"), std::string::npos) << run.out;
}

TEST_P(HostThirdPartyPlugin, RendersStereoAndMonoFiles) {
    ScratchFolder folder;
    for (int channels : {1, 2}) {
        const TestAudio input = makeTestSignal(48000, channels, 0.3);
        ASSERT_TRUE(writeFloatWav(folder.file("in.wav"), input));
        const HostRun run =
            runHost({"render", folder.file("in.wav"), folder.file("out.wav"), "--plugin",
                     GetParam(), "--param", "0=0.2", "--block", "100", "--tail", "0.1"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const TestAudio output = readAudio(folder.file("out.wav"));
        EXPECT_EQ(output.channels, channels);
        EXPECT_EQ(output.rate, 48000);
        EXPECT_EQ(output.frames(), input.frames() + 4800);
        bool finite = true;
        float peak = 0.0f;
        for (float sample : output.samples) {
            finite = finite && std::isfinite(sample);
            peak = std::max(peak, std::fabs(sample));
        }
        EXPECT_TRUE(finite);
        EXPECT_GT(peak, 0.01f) << "a compressor passes the signal";
    }
}

TEST_P(HostThirdPartyPlugin, StateOptionsNeedAPluginThatKeepsChunks) {
    ScratchFolder folder;
    const HostRun run = runHost({"render", folder.file("out.wav"), "--plugin", GetParam(),
                                 "--save-state", folder.file("s.chunk")});
    EXPECT_EQ(run.exitCode, 6) << run.err;
    EXPECT_NE(run.err.find("keeps no state chunk"), std::string::npos) << run.err;
    EXPECT_TRUE(folder.entries().empty());
}

INSTANTIATE_TEST_SUITE_P(Zam, HostThirdPartyPlugin,
                         testing::Values(kThirdPartyStereo, kThirdPartyMono),
                         [](const testing::TestParamInfo<const char*>& param) {
                             return std::string(param.index == 0 ? "StereoCompressor"
                                                                 : "MonoCompressor");
                         });

} // namespace
} // namespace vantor::host::test
