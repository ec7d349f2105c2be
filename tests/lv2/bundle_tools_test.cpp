// The bundle through the LV2 command-line tools: lv2info lists it, serdi and sord_validate read
// its Turtle, and lv2apply renders through it exactly what vantor-host renders through the
// VST 2 module for the same program.

#include "host_process.h"
#include "lilv_bundle.h"
#include "lv2/lv2_uris.h"
#include "home/scratch_folder.h"
#include "state/display_value.h"
#include "state/factory_presets.h"
#include "state/parameter_table.h"
#include "test_audio.h"
#include "test_paths.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <vector>

namespace vantor::lv2 {
namespace {

using host::test::HostRun;
using host::test::runProgram;
using vantor::test::ScratchFolder;

// A search path holding only our bundle, so that other plug-ins on the machine stay out of it.
class OnlyOurBundle {
public:
    OnlyOurBundle() {
        std::filesystem::create_directory_symlink(test::kBundleDir, folder.file("VantorDrive.lv2"));
        setenv("LV2_PATH", folder.file("").c_str(), 1);
    }
    ~OnlyOurBundle() { unsetenv("LV2_PATH"); }
    OnlyOurBundle(const OnlyOurBundle&) = delete;
    OnlyOurBundle& operator=(const OnlyOurBundle&) = delete;

private:
    ScratchFolder folder;
};

size_t occurrences(const std::string& text, const std::string& what) {
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++count;
    }
    return count;
}

TEST(Lv2Tools, Lv2infoListsThePortsUnitsRangesAndScalePoints) {
    OnlyOurBundle path;
    const HostRun info = runProgram(VANTOR_LV2INFO, {kPluginUri});
    ASSERT_EQ(info.exitCode, 0) << info.err;
    EXPECT_NE(info.out.find("Name:              VantorDrive"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("Port 50:"), std::string::npos);
    EXPECT_EQ(info.out.find("Port 51:"), std::string::npos);
    EXPECT_EQ(occurrences(info.out, "lv2core#ControlPort"), 47u);
    EXPECT_EQ(occurrences(info.out, "lv2core#AudioPort"), 4u);
    EXPECT_EQ(occurrences(info.out, "Scale Points:"), 4u);
    EXPECT_EQ(occurrences(info.out, "port-props#logarithmic"), 3u);
    EXPECT_EQ(occurrences(info.out, "lv2core#toggled"), 12u);
    EXPECT_EQ(occurrences(info.out, "\"CYBER COMB\""), 4u);
    EXPECT_NE(info.out.find("Symbol:      XOver1\n\t\tName:        XOver1\n\t\tMinimum:     "
                            "40.000000\n\t\tMaximum:     500.000000\n\t\tDefault:     140.000000"),
              std::string::npos);
    EXPECT_NE(info.out.find("Symbol:      Output\n\t\tName:        Output\n\t\tMinimum:     "
                            "-18.000000\n\t\tMaximum:     12.000000\n\t\tDefault:     0.000000"),
              std::string::npos);
    for (const state::FactoryPreset& program : state::buildProgramTable()) {
        EXPECT_EQ(occurrences(info.out, "\n\t         " + program.name + "\n"), 1u) << program.name;
    }
}

std::vector<std::string> bundleTurtleFiles() {
    return {std::string(test::kBundleDir) + "/" + kManifestFile,
            std::string(test::kBundleDir) + "/" + kPluginDescriptionFile,
            std::string(test::kBundleDir) + "/" + kPresetsFile};
}

TEST(Lv2Tools, SerdiReadsEveryTurtleFile) {
    for (const std::string& file : bundleTurtleFiles()) {
        const HostRun parse = runProgram(VANTOR_SERDI, {"-i", "turtle", "-o", "ntriples", file});
        EXPECT_EQ(parse.exitCode, 0) << file << ": " << parse.err;
        EXPECT_EQ(parse.err, "") << file;
        EXPECT_GT(occurrences(parse.out, "\n"), 100u) << file;
    }
}

int validationErrors(const std::vector<std::string>& files) {
    const HostRun run = runProgram(VANTOR_SORD_VALIDATE, files);
    std::smatch found;
    const std::string all = run.out + run.err;
    if (!std::regex_search(all, found, std::regex("Found ([0-9]+) errors"))) {
        return all.find("error") == std::string::npos ? 0 : -1;
    }
    return std::stoi(found[1]);
}

// Debian's copies of the LV2 vocabularies have a few complaints of their own; ours add none.
TEST(Lv2Tools, SordValidateFindsNothingInTheBundle) {
    std::vector<std::string> vocabularies;
    for (const char* bundle :
         {"atom", "core", "port-props", "presets", "schemas", "state", "units", "urid"}) {
        const std::filesystem::path folder =
            std::filesystem::path(VANTOR_LV2_SCHEMA_DIR) / (std::string(bundle) + ".lv2");
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().extension() == ".ttl" && entry.path().filename() != "manifest.ttl") {
                vocabularies.push_back(entry.path().string());
            }
        }
    }
    std::vector<std::string> withBundle = vocabularies;
    for (const std::string& file : bundleTurtleFiles()) {
        withBundle.push_back(file);
    }
    EXPECT_EQ(validationErrors(withBundle), validationErrors(vocabularies));
}

// lv2apply runs one frame at a time, so vantor-host renders with blocks of one frame as well.
class Lv2applyMatchesVantorHost : public testing::TestWithParam<int> {};

TEST_P(Lv2applyMatchesVantorHost, BitForBit) {
    const int index = GetParam();
    const state::FactoryPreset program = state::buildProgramTable()[static_cast<size_t>(index)];
    SCOPED_TRACE(program.name);
    OnlyOurBundle path;
    ScratchFolder folder;
    ASSERT_TRUE(host::test::writeFloatWav(folder.file("in.wav"),
                                          host::test::makeTestSignal(44100, 2, 0.3)));

    std::vector<std::string> lv2Args{"-i", folder.file("in.wav"), "-o", folder.file("lv2.wav")};
    for (int id = 0; id < model::kParameterCount; ++id) {
        const float x = program.values[static_cast<size_t>(id)];
        const float port = state::exactDisplayValue(id, x);
        // Every port value of a factory program maps back to the program's exact value, so
        // the two renders see the same parameters bit for bit.
        ASSERT_EQ(state::normalizedFromDisplay(id, port), x) << state::parameterShortName(id);
        char text[32];
        std::snprintf(text, sizeof text, "%.9g", static_cast<double>(port));
        lv2Args.insert(lv2Args.end(), {"-c", state::parameterShortName(id), text});
    }
    lv2Args.push_back(kPluginUri);
    const HostRun lv2 = runProgram(VANTOR_LV2APPLY, lv2Args);
    ASSERT_EQ(lv2.exitCode, 0) << lv2.err;

    const HostRun vst =
        host::test::runHost({"render", folder.file("in.wav"), folder.file("vst.wav"), "--plugin",
                             host::test::kPluginModule, "--program", std::to_string(index),
                             "--block", "1", "--no-progress"});
    ASSERT_EQ(vst.exitCode, 0) << vst.err;

    const host::test::TestAudio fromLv2 = host::test::readAudio(folder.file("lv2.wav"));
    const host::test::TestAudio fromVst = host::test::readAudio(folder.file("vst.wav"));
    ASSERT_EQ(fromLv2.channels, 2);
    ASSERT_EQ(fromLv2.samples.size(), fromVst.samples.size());
    EXPECT_EQ(std::memcmp(fromLv2.samples.data(), fromVst.samples.data(),
                          fromLv2.samples.size() * sizeof(float)),
              0);
}

// Programs of different categories, engines and switch settings.
INSTANTIATE_TEST_SUITE_P(Programs, Lv2applyMatchesVantorHost,
                         testing::Values(0, 5, 11, 16, 29, 36, 52, 60, 71));

} // namespace
} // namespace vantor::lv2
