// `info` and `programs` show what the plug-in reports through the ABI.

#include "host_process.h"
#include "test_paths.h"

#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace vantor::host::test {
namespace {

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        result.push_back(line);
    }
    return result;
}

bool hasLine(const std::string& text, const std::string& pattern) {
    const std::regex wanted(pattern);
    for (const std::string& line : lines(text)) {
        if (std::regex_search(line, wanted)) {
            return true;
        }
    }
    return false;
}

TEST(HostInfo, DescribesThePluginParametersAndPrograms) {
    const HostRun run = runHost({"info", "--plugin", kPluginModule});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string& out = run.out;
    const std::vector<std::string> expected{
        R"(^name +VantorDrive$)",
        R"(^vendor +Vantor Audio LLC$)",
        R"(^product +VantorDrive$)",
        R"(^version +1200 )",
        R"(^unique id +'VtDR')",
        R"(^flags +HasEditor CanReplacing ProgramChunks \(49\)$)",
        R"(^channels +2 in, 2 out$)",
        R"(^latency +0 samples$)",
        R"(^parameters +47$)",
        // id, name, display text, label, value
        R"(^ +0 +XOver1 +140 Hz +Hz +0\.496)",
        R"(^ +3 +InGain +\+0\.0 dB +dB +0\.5$)",
        R"(^ +5 +Oversmp +2x HQ +1$)",
        R"(^ +29 +B3Typ +TRIODE TUBE +0\.09375$)",
        R"(^ +46 +B4Mute +OFF +0$)",
        R"(^programs +72 \(current 0\)$)",
        R"(^ +\* +0 +01 Init 4-Band Clean$)",
        R"(^ +71 +72 Crimson Finalizer$)",
    };
    for (const std::string& pattern : expected) {
        EXPECT_TRUE(hasLine(out, pattern)) << "no line matching " << pattern << " in\n" << out;
    }
}

TEST(HostInfo, ShowsSettingsAppliedFirst) {
    const HostRun run =
        runHost({"info", "--plugin", kPluginModule, "--program", "16", "--param", "Mix=0.25"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(hasLine(run.out, R"(^programs +72 \(current 16\)$)")) << run.out;
    EXPECT_TRUE(hasLine(run.out, R"(^ +9 +Mix +25% +% +0\.25$)")) << run.out;
}

TEST(HostPrograms, ListsEveryProgramByIndexAndName) {
    const HostRun run = runHost({"programs", "--plugin", kPluginModule});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    int programLines = 0;
    for (const std::string& line : lines(run.out)) {
        programLines += std::regex_search(line, std::regex(R"(^ +\*? +\d+  \S)")) ? 1 : 0;
    }
    EXPECT_EQ(programLines, 72) << run.out;
    EXPECT_TRUE(hasLine(run.out, R"(^ +\* +0 +01 Init 4-Band Clean$)")) << run.out;
    // Names arrive cut to the 23 characters hosts are given.
    EXPECT_TRUE(hasLine(run.out, R"(^ +19 +20 Breakbeat Tape Crunc$)")) << run.out;
}

TEST(HostPrograms, LongNameMatchesItsHostVisiblePart) {
    const HostRun run =
        runHost({"info", "--plugin", kPluginModule, "--program", "20 Breakbeat Tape Crunch"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(hasLine(run.out, R"(^programs +72 \(current 19\)$)")) << run.out;
}

} // namespace
} // namespace vantor::host::test
