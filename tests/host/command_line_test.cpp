// Command-line parsing: what is refused before any plug-in is loaded.

#include "command_line.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vantor::host {
namespace {

struct ParseCase {
    std::vector<std::string> args;
    ExitCode code;
};

TEST(HostCommandLine, AcceptsAndRefusesByTable) {
    const std::vector<ParseCase> cases{
        {{}, ExitCode::kSuccess},
        {{"render", "out.wav"}, ExitCode::kSuccess},
        {{"render", "in.flac", "out.wav", "--tail=1.5", "--block", "64"}, ExitCode::kSuccess},
        {{"render"}, ExitCode::kUsage},
        {{"render", "a.wav", "b.wav", "c.wav"}, ExitCode::kUsage},
        {{"info", "out.wav"}, ExitCode::kUsage},
        {{"programs", "--block", "64"}, ExitCode::kUsage},
        {{"programs", "--param", "0=1"}, ExitCode::kUsage},
        {{"info", "--save-state", "s"}, ExitCode::kUsage},
        {{"render", "out.wav", "--block", "65537"}, ExitCode::kUsage},
        {{"render", "out.wav", "--block", "12x"}, ExitCode::kUsage},
        {{"render", "out.wav", "--tail", "inf"}, ExitCode::kUsage},
        {{"render", "out.wav", "--rate", "7999"}, ExitCode::kUsage},
        {{"render", "out.wav", "--param", "=0.5"}, ExitCode::kUsage},
        {{"render", "out.wav", "--param", "B1Drv"}, ExitCode::kUsage},
        {{"render", "out.wav", "--no-progress=1"}, ExitCode::kUsage},
        {{"render", "out.wav", "--encoding", "mp3"}, ExitCode::kUsage},
        {{"render", "out.wav", "--program"}, ExitCode::kUsage},
        {{"mixer"}, ExitCode::kUsage},
        {{"editor"}, ExitCode::kSuccess},
        {{"editor", "--feed", "demo", "--screenshot", "e.png", "--after=0", "--program", "3"},
         ExitCode::kSuccess},
        {{"editor", "e.png"}, ExitCode::kUsage},
        {{"editor", "--after", "-1"}, ExitCode::kUsage},
        {{"editor", "--after", "soon"}, ExitCode::kUsage},
        {{"editor", "--block", "64"}, ExitCode::kUsage},
        {{"render", "out.wav", "--feed", "demo"}, ExitCode::kUsage},
        {{"info", "--screenshot", "e.png"}, ExitCode::kUsage},
    };
    for (const ParseCase& c : cases) {
        std::string joined;
        for (const std::string& word : c.args) {
            joined += word + " ";
        }
        EXPECT_EQ(parseCommandLine(c.args).status.code(), c.code) << joined;
    }
}

TEST(HostCommandLine, CollectsRenderSettings) {
    const ParsedCommandLine parsed = parseCommandLine(
        {"render", "--plugin=/x/p.so", "in.wav", "--param", "B1Drv=0.5", "--param=4=0.25",
         "--program", "12 808 Club Translator", "--encoding", "pcm16", "--", "--odd.flac"});
    ASSERT_TRUE(parsed.status.ok()) << parsed.status.message();
    const CommandLine& line = parsed.line;
    EXPECT_EQ(line.command, Command::kRender);
    EXPECT_EQ(line.pluginPath, "/x/p.so");
    EXPECT_EQ(line.program, "12 808 Club Translator");
    EXPECT_EQ(line.encoding, SampleEncoding::kPcm16);
    ASSERT_EQ(line.parameters.size(), 2u);
    EXPECT_EQ(line.parameters[0].target, "B1Drv");
    EXPECT_EQ(line.parameters[0].value, "0.5");
    EXPECT_EQ(line.parameters[1].target, "4");
    EXPECT_EQ(line.parameters[1].value, "0.25");
    // After "--" an option-like word is an operand.
    EXPECT_EQ(line.operands, (std::vector<std::string>{"in.wav", "--odd.flac"}));
}

TEST(HostCommandLine, HelpWinsAnywhere) {
    EXPECT_EQ(parseCommandLine({"render", "--bogus", "--help"}).line.command, Command::kHelp);
    EXPECT_EQ(parseCommandLine({"--version"}).line.command, Command::kVersion);
}

} // namespace
} // namespace vantor::host
