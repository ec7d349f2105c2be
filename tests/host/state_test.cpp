// --save-state writes the plug-in's own chunk; --state hands it back, restoring every
// parameter and the program.

#include "file_text.h"
#include "home/scratch_folder.h"
#include "host_process.h"
#include "reference_host.h"
#include "test_audio.h"
#include "test_paths.h"

#include <gtest/gtest.h>
#include <string>

namespace vantor::host::test {

using vantor::test::ScratchFolder;
namespace {

class HostStateRoundTrip : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(writeFloatWav(folder.file("in.wav"), makeTestSignal(44100, 2, 0.2)));
    }
    HostRun render(const std::string& out, std::vector<std::string> options) {
        std::vector<std::string> args{"render", folder.file("in.wav"), folder.file(out), "--plugin",
                                      kPluginModule};
        args.insert(args.end(), options.begin(), options.end());
        return runHost(args);
    }
    ScratchFolder folder;
};

TEST_F(HostStateRoundTrip, SavedStateHoldsTheRenderedSettings) {
    const HostRun run = render("out.wav", {"--program", "16", "--param", "B2Drv=0.9",
                                           "--save-state", folder.file("saved.chunk")});
    ASSERT_EQ(run.exitCode, 0) << run.err;

    ReferenceHost reference(kPluginModule);
    ASSERT_TRUE(reference.loaded());
    reference.setProgram(16);
    reference.setParameter(reference.parameterIndex("B2Drv"), 0.9f);
    EXPECT_EQ(readFile(folder.file("saved.chunk")), reference.chunk());
}

TEST_F(HostStateRoundTrip, LoadingASavedStateRestoresEveryParameter) {
    ASSERT_EQ(render("first.wav", {"--program", "36", "--param", "B1Drv=0.3", "--param",
                                   "Output=0.55", "--save-state", folder.file("first.chunk")})
                  .exitCode,
              0);
    const HostRun reload = render("second.wav", {"--state", folder.file("first.chunk"),
                                                 "--save-state", folder.file("second.chunk")});
    ASSERT_EQ(reload.exitCode, 0) << reload.err;

    const std::string first = readFile(folder.file("first.chunk"));
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, readFile(folder.file("second.chunk")));
    EXPECT_EQ(readAudio(folder.file("first.wav")).samples,
              readAudio(folder.file("second.wav")).samples);

    // The chunk is the plug-in's: loading it in-process gives the same values.
    ReferenceHost reference(kPluginModule);
    ASSERT_TRUE(reference.loaded());
    ASSERT_TRUE(reference.setChunk(first));
    EXPECT_FLOAT_EQ(reference.parameter(reference.parameterIndex("B1Drv")), 0.3f);
    EXPECT_FLOAT_EQ(reference.parameter(reference.parameterIndex("Output")), 0.55f);
}

TEST_F(HostStateRoundTrip, InfoShowsTheLoadedState) {
    ASSERT_EQ(render("out.wav", {"--program", "20", "--param", "B4Drv=0.25", "--save-state",
                                 folder.file("s.chunk")})
                  .exitCode,
              0);
    const HostRun info =
        runHost({"info", "--plugin", kPluginModule, "--state", folder.file("s.chunk")});
    ASSERT_EQ(info.exitCode, 0) << info.err;
    EXPECT_NE(info.out.find("(current 20)"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("B4Drv"), std::string::npos);
    EXPECT_NE(info.out.find("25%"), std::string::npos) << info.out;
}

} // namespace
} // namespace vantor::host::test
