// Programs started without waiting: each start leaves no zombie behind once reaped, whether
// the program is named on PATH or by its path, and arguments arrive one by one, spaces and all.

#include "home/scratch_folder.h"
#include "platform/started_programs.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>

namespace vantor::platform {
namespace {

namespace fs = std::filesystem;

constexpr int kReapLimitMs = 2000;

std::string readWhenWritten(const fs::path& path) {
    for (int attempt = 0; attempt < 200; ++attempt) {
        std::ifstream in(path);
        std::ostringstream text;
        text << in.rdbuf();
        if (text.str().find('\n') != std::string::npos) {
            return text.str();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return {};
}

TEST(StartedPrograms, ArgumentsArriveSeparatelyAndTheChildIsReaped) {
    const vantor::test::ScratchFolder scratch{"vantor started"};
    ASSERT_FALSE(scratch.path().empty()) << "no temporary folder could be made";
    const fs::path& folder = scratch.path();
    const fs::path record = folder / "arguments.txt";
    const fs::path program = folder / "record arguments";
    std::ofstream(program) << "#!/bin/sh\nline=''\nfor a in \"$@\"; do line=\"$line[$a]\"; "
                              "done\nprintf '%s\\n' \"$line\" > \"$0.txt\"\n";
    fs::permissions(program, fs::perms::owner_all);

    StartedPrograms programs;
    ASSERT_TRUE(programs.start(program.string(), {"one argument", "a;b", "$HOME"}));
    EXPECT_EQ(readWhenWritten(program.string() + ".txt"), "[one argument][a;b][$HOME]\n")
        << "no shell may split or expand them";
    programs.reapWithin(kReapLimitMs);
    EXPECT_EQ(programs.running(), 0u);
    int status = 0;
    EXPECT_LE(::waitpid(-1, &status, WNOHANG), 0) << "a child was left unreaped";
}

TEST(StartedPrograms, ProgramOnPathStartsAndEmptyNameStartsNothing) {
    StartedPrograms programs;
    EXPECT_FALSE(programs.start("", {}));
    EXPECT_EQ(programs.running(), 0u);
    EXPECT_TRUE(programs.start("true", {}));
    programs.reapWithin(kReapLimitMs);
    EXPECT_EQ(programs.running(), 0u);
}

TEST(StartedPrograms, OnlyHttpAndHttpsAddressesOpenAsWebPages) {
    StartedPrograms programs;
    EXPECT_FALSE(programs.openWebAddress("file:///etc/passwd"));
    EXPECT_FALSE(programs.openWebAddress("--help"));
    EXPECT_FALSE(programs.openWebAddress("https://example.com/a b"));
    EXPECT_FALSE(programs.openWebAddress("https://example.com/\n"));
    EXPECT_FALSE(programs.openWebAddress(""));
    EXPECT_EQ(programs.running(), 0u) << "a refused address starts nothing";
}

} // namespace
} // namespace vantor::platform
