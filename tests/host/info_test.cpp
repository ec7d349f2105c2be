// `info` and `programs` show what the plug-in reports through the ABI.

#include "host_process.h"
#include "test_paths.h"

#include <cctype>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace vantor::host::test {
namespace {

using Words = std::vector<std::string>;

// The output as lines of whitespace-separated words, so that checks ignore column widths.
std::vector<Words> wordLines(const std::string& text) {
    std::vector<Words> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        Words lineWords;
        for (std::string word; words >> word;) {
            lineWords.push_back(word);
        }
        result.push_back(lineWords);
    }
    return result;
}

bool hasLine(const std::string& text, const Words& wanted) {
    for (const Words& line : wordLines(text)) {
        if (line == wanted) {
            return true;
        }
    }
    return false;
}

bool isNumber(const std::string& word) {
    if (word.empty()) {
        return false;
    }
    for (char c : word) {
        if (std::isdigit(static_cast<unsigned char>(c)) == 0) {
            return false;
        }
    }
    return true;
}

TEST(HostInfo, DescribesThePluginParametersAndPrograms) {
    const HostRun run = runHost({"info", "--plugin", kPluginModule});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<Words> expected{
        {"name", "VantorDrive"},
        {"vendor", "Vantor", "Audio", "LLC"},
        {"product", "VantorDrive"},
        {"version", "1200", "(descriptor", "1200)"},
        {"unique", "id", "'VtDR'", "(0x56744452)"},
        {"flags", "HasEditor", "CanReplacing", "ProgramChunks", "(49)"},
        {"channels", "2", "in,", "2", "out"},
        {"latency", "0", "samples"},
        {"parameters", "47"},
        // id, name, display text, label, value
        {"0", "XOver1", "140", "Hz", "Hz", "0.496001"},
        {"3", "InGain", "+0.0", "dB", "dB", "0.5"},
        {"5", "Oversmp", "2x", "HQ", "1"},
        {"29", "B3Typ", "TRIODE", "TUBE", "0.09375"},
        {"46", "B4Mute", "OFF", "0"},
        {"programs", "72", "(current", "0)"},
        {"*", "0", "01", "Init", "4-Band", "Clean"},
        {"71", "72", "Crimson", "Finalizer"},
    };
    for (const Words& line : expected) {
        std::string joined;
        for (const std::string& word : line) {
            joined += word + " ";
        }
        EXPECT_TRUE(hasLine(run.out, line)) << "no line '" << joined << "' in\n" << run.out;
    }
}

TEST(HostInfo, ShowsSettingsAppliedFirst) {
    const HostRun run =
        runHost({"info", "--plugin", kPluginModule, "--program", "16", "--param", "Mix=0.25"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(hasLine(run.out, {"programs", "72", "(current", "16)"})) << run.out;
    EXPECT_TRUE(hasLine(run.out, {"9", "Mix", "25%", "%", "0.25"})) << run.out;
}

TEST(HostPrograms, ListsEveryProgramByIndexAndName) {
    const HostRun run = runHost({"programs", "--plugin", kPluginModule});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    int programLines = 0;
    for (Words line : wordLines(run.out)) {
        if (!line.empty() && line.front() == "*") {
            line.erase(line.begin());
        }
        programLines += line.size() >= 2 && isNumber(line.front()) ? 1 : 0;
    }
    EXPECT_EQ(programLines, 72) << run.out;
    EXPECT_TRUE(hasLine(run.out, {"*", "0", "01", "Init", "4-Band", "Clean"})) << run.out;
    // Names arrive cut to the 23 characters hosts are given.
    EXPECT_TRUE(hasLine(run.out, {"19", "20", "Breakbeat", "Tape", "Crunc"})) << run.out;
}

TEST(HostPrograms, LongNameMatchesItsHostVisiblePart) {
    const HostRun run =
        runHost({"info", "--plugin", kPluginModule, "--program", "20 Breakbeat Tape Crunch"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(hasLine(run.out, {"programs", "72", "(current", "19)"})) << run.out;
}

} // namespace
} // namespace vantor::host::test
