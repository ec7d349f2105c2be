// Every refusal exits non-zero with a message that names the problem, and leaves no OUT file
// (nor any temporary file) behind; an existing OUT survives a failed render.

#include "file_text.h"
#include "home/scratch_folder.h"
#include "host_process.h"
#include "test_audio.h"
#include "test_paths.h"

#include <dlfcn.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <ostream>
#include <sndfile.h>
#include <string>
#include <vector>

namespace vantor::host::test {

using vantor::test::ScratchFolder;
namespace {

// A shared object that is certainly no plug-in: the one libsndfile itself lives in.
std::string nonPluginLibrary() {
    Dl_info info{};
    void* address = reinterpret_cast<void*>(&sf_open);
    return dladdr(address, &info) != 0 && info.dli_fname != nullptr ? info.dli_fname : "";
}

struct ErrorCase {
    const char* name;
    // Words of the command line; "{in}", "{out}", "{dir}", "{plugin}" and "{library}" are
    // replaced by paths in the test's folder.
    std::vector<std::string> args;
    int exitCode;
    const char* message;
};

// Test names and logs show the case's name rather than its bytes.
void PrintTo(const ErrorCase& c, std::ostream* out) {
    *out << c.name;
}

const std::vector<ErrorCase>& errorCases() {
    const std::vector<std::string> render{"render", "{in}", "{out}", "--plugin", "{plugin}"};
    auto with = [&](std::vector<std::string> extra) {
        std::vector<std::string> args = render;
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    };
    static const std::vector<ErrorCase> cases{
        {"MissingInput",
         {"render", "{dir}/missing.wav", "{out}", "--plugin", "{plugin}"},
         3,
         "does not exist"},
        {"InputIsNotAudio",
         {"render", "{dir}/notes.wav", "{out}", "--plugin", "{plugin}"},
         3,
         "as audio"},
        {"InputIsAFolder",
         {"render", "{dir}", "{out}", "--plugin", "{plugin}"},
         3,
         "not a regular file"},
        {"MissingPlugin",
         {"render", "{in}", "{out}", "--plugin", "{dir}/none.so"},
         4,
         "does not exist"},
        {"PluginIsNotAnObject",
         {"render", "{in}", "{out}", "--plugin", "{dir}/notes.wav"},
         4,
         "cannot load plug-in"},
        {"LibraryIsNotAVstPlugin",
         {"render", "{in}", "{out}", "--plugin", "{library}"},
         4,
         "is not a VST 2.x plug-in"},
        {"UnknownProgramName", with({"--program", "99 No Such Program"}), 5, "no program named"},
        {"ProgramIndexOutOfRange", with({"--program", "72"}), 5, "out of range"},
        {"UnknownParameterName", with({"--param", "B5Drv=0.5"}), 5, "no parameter named"},
        {"ParameterIdOutOfRange", with({"--param", "47=0.5"}), 5, "out of range"},
        {"ValueAboveOne", with({"--param", "B1Drv=1.5"}), 5, "from 0 to 1"},
        {"ValueBelowZero", with({"--param", "B1Drv=-0.1"}), 5, "from 0 to 1"},
        {"ValueNotANumber", with({"--param", "B1Drv=loud"}), 5, "from 0 to 1"},
        {"ValueNotFinite", with({"--param", "B1Drv=nan"}), 5, "from 0 to 1"},
        {"StateRejected", with({"--state", "{dir}/bad.chunk"}), 6, "rejected"},
        {"StateFileMissing", with({"--state", "{dir}/none.chunk"}), 3, "does not exist"},
        {"OutputFormatUnknown",
         {"render", "{in}", "{dir}/out.mp3", "--plugin", "{plugin}"},
         3,
         ".wav or .flac"},
        {"OutputIsAFolder",
         {"render", "{in}", "{dir}/taken.wav", "--plugin", "{plugin}"},
         3,
         "not a regular file"},
        {"OutputFolderMissing",
         {"render", "{in}", "{dir}/no/out.wav", "--plugin", "{plugin}"},
         3,
         "cannot create output"},
        {"SaveStateFolderMissing", with({"--save-state", "{dir}/no/s.chunk"}), 3,
         "cannot create state file"},
        {"UnknownOption", with({"--louder"}), 2, "unknown option"},
        {"MissingOutput", {"render", "--plugin", "{plugin}"}, 2, "needs an output file"},
        {"BlockSizeZero", with({"--block", "0"}), 2, "--block"},
        {"NegativeTail", with({"--tail", "-1"}), 2, "--tail"},
        {"RateWithAFile", with({"--rate", "48000"}), 2, "--rate"},
        {"UnknownCommand", {"mix", "{in}", "{out}"}, 2, "unknown command"},
    };
    return cases;
}

class HostRefuses : public testing::TestWithParam<ErrorCase> {};

TEST_P(HostRefuses, WithItsExitCodeAndMessageAndNoOutput) {
    const ErrorCase& c = GetParam();
    ScratchFolder folder;
    ASSERT_TRUE(writeFloatWav(folder.file("in.wav"), makeTestSignal(44100, 2, 0.05)));
    writeFile(folder.file("notes.wav"), "not audio at all\n");
    writeFile(folder.file("bad.chunk"), "VANTORDRIVE_V2:999:0.5,");
    std::filesystem::create_directory(folder.file("taken.wav"));
    const std::vector<std::string> before = folder.entries();

    const std::string dir = folder.file("");
    std::vector<std::string> args;
    for (std::string word : c.args) {
        const std::pair<const char*, std::string> replacements[] = {
            {"{in}", folder.file("in.wav")},          {"{out}", folder.file("out.wav")},
            {"{dir}", dir.substr(0, dir.size() - 1)}, {"{plugin}", kPluginModule},
            {"{library}", nonPluginLibrary()},
        };
        for (const auto& [key, value] : replacements) {
            if (const std::size_t at = word.find(key); at != std::string::npos) {
                word.replace(at, std::string(key).size(), value);
            }
        }
        args.push_back(word);
    }
    const HostRun run = runHost(args);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(run.err.rfind("vantor-host: ", 0), 0u) << run.err;
    EXPECT_EQ(folder.entries(), before) << "a failed run must leave the folder as it was";
}

INSTANTIATE_TEST_SUITE_P(Cases, HostRefuses, testing::ValuesIn(errorCases()),
                         [](const testing::TestParamInfo<ErrorCase>& param) {
                             return std::string(param.param.name);
                         });

TEST(HostOutputReplacement, ExistingOutputSurvivesAFailureAndIsReplacedOnSuccess) {
    ScratchFolder folder;
    ASSERT_TRUE(writeFloatWav(folder.file("in.wav"), makeTestSignal(44100, 2, 0.05)));
    const std::string out = folder.file("out.wav");
    writeFile(out, "previous render");
    writeFile(folder.file("bad.chunk"), "VANTORDRIVE_V2:0:2,");

    const HostRun failed = runHost({"render", folder.file("in.wav"), out, "--plugin", kPluginModule,
                                    "--state", folder.file("bad.chunk")});
    EXPECT_EQ(failed.exitCode, 6) << failed.err;
    EXPECT_EQ(readFile(out), "previous render");

    const HostRun done = runHost({"render", folder.file("in.wav"), out, "--plugin", kPluginModule});
    ASSERT_EQ(done.exitCode, 0) << done.err;
    EXPECT_EQ(readAudio(out).frames(), makeTestSignal(44100, 2, 0.05).frames());
    EXPECT_EQ(folder.entries(), (std::vector<std::string>{"bad.chunk", "in.wav", "out.wav"}));
}

} // namespace
} // namespace vantor::host::test
