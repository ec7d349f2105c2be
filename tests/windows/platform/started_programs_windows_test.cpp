// Starting the updater in its Windows form: the command line split again by the system's own
// CommandLineToArgvW gives back every argument as meant; a program started from its held file
// gets exactly those arguments, no console and none of the host's handles; and while it is held
// nobody can write, rename or delete the checked file.

#include "case_names.h"
#include "command_line_cases.h"
#include "platform/program_file.h"
#include "platform/shared/windows_command_line.h"
#include "platform/started_programs.h"
#include "temp_user_folder.h"

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>
#include <windows.h>
// After windows.h, whose types it builds on.
#include <shellapi.h>

namespace vantor::platform {
namespace {

using namespace std::chrono_literals;

constexpr std::size_t kMaxProgramBytes = 64 * 1024 * 1024;

std::vector<std::wstring> splitBySystem(const std::wstring& line) {
    int count = 0;
    wchar_t** split = ::CommandLineToArgvW(line.c_str(), &count);
    std::vector<std::wstring> arguments;
    for (int i = 0; split != nullptr && i < count; ++i) {
        arguments.emplace_back(split[i]);
    }
    ::LocalFree(split);
    return arguments;
}

class CommandLineRoundTrip : public ::testing::TestWithParam<test::CommandLineCase> {};

TEST_P(CommandLineRoundTrip, SystemSplitsBackTheSameArguments) {
    for (const std::wstring program : {L"VantorUpdater.exe", L"C:\\Program Files\\Vantor.exe"}) {
        std::vector<std::wstring> expected = {program};
        expected.insert(expected.end(), GetParam().arguments.begin(), GetParam().arguments.end());
        EXPECT_EQ(splitBySystem(windowsCommandLine(program, GetParam().arguments)), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CommandLineRoundTrip,
                         ::testing::ValuesIn(test::commandLineCases()), test::CaseName{});

class HeldProgram : public test::TempUserFolder {
protected:
    void SetUp() override {
        TempUserFolder::SetUp();
        program = root() / L"Vantor Upd\u00E4ter.exe";
        std::filesystem::copy_file(VANTOR_ARGUMENT_ECHO, program);
        echo = root() / "echo.bin";
        ::SetEnvironmentVariableW(L"VANTOR_ECHO_FILE", echo.c_str());
    }
    void TearDown() override {
        ::SetEnvironmentVariableW(L"VANTOR_ECHO_FILE", nullptr);
        TempUserFolder::TearDown();
    }

    // The fields the echo program wrote, once it has (an empty list when it never did).
    std::vector<std::wstring> echoed() const {
        const auto limit = std::chrono::steady_clock::now() + 20s;
        while (!std::filesystem::exists(echo) && std::chrono::steady_clock::now() < limit) {
            std::this_thread::sleep_for(20ms);
        }
        const std::string bytes = readFile(echo);
        std::wstring text(bytes.size() / sizeof(wchar_t), L'\0');
        std::memcpy(text.data(), bytes.data(), text.size() * sizeof(wchar_t));
        std::vector<std::wstring> fields;
        for (std::size_t start = 0; start < text.size();) {
            const std::size_t end = text.find(L'\0', start);
            fields.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        return fields;
    }

    std::filesystem::path program;
    std::filesystem::path echo;
};

TEST_F(HeldProgram, StartsWithItsArgumentsNoConsoleAndNoInheritedHandle) {
    SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
    const HANDLE hostHandle = ::CreateEventW(&inheritable, TRUE, FALSE, nullptr);
    ASSERT_NE(hostHandle, nullptr);
    ProgramFile file;
    ASSERT_TRUE(file.open(test::utf8(program), kMaxProgramBytes));
    StartedPrograms programs;
    const std::vector<std::string> arguments = {
        std::to_string(reinterpret_cast<uintptr_t>(hostHandle)), "--seed-dir",
        "C:\\Program Files\\VstPlugins\\", "--relaunch", "C:\\Host\\say \"hi\".exe"};
    ASSERT_TRUE(programs.start(file, "VantorUpdater.exe", arguments));
    EXPECT_EQ(echoed(), (std::vector<std::wstring>{L"no-console", L"not-inherited", L"--seed-dir",
                                                   L"C:\\Program Files\\VstPlugins\\",
                                                   L"--relaunch", L"C:\\Host\\say \"hi\".exe"}));
    ::CloseHandle(hostHandle);
}

// What was checked is what runs: while the file is held, no other open may write, rename or
// delete it; once let go, it can be removed again.
TEST_F(HeldProgram, NobodyChangesTheFileWhileItIsHeld) {
    ProgramFile file;
    ASSERT_TRUE(file.open(test::utf8(program), kMaxProgramBytes));
    std::string content;
    ASSERT_TRUE(file.readContent(content, kMaxProgramBytes));
    EXPECT_EQ(content, readFile(program));

    const HANDLE writer = ::CreateFileW(program.c_str(), GENERIC_WRITE,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_EQ(writer, INVALID_HANDLE_VALUE);
    EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    if (writer != INVALID_HANDLE_VALUE) {
        ::CloseHandle(writer);
    }
    const std::wstring moved = (root() / "moved.exe").wstring();
    EXPECT_EQ(::MoveFileW(program.c_str(), moved.c_str()), 0);
    EXPECT_EQ(::DeleteFileW(program.c_str()), 0);

    file.close();
    EXPECT_NE(::DeleteFileW(program.c_str()), 0);
}

TEST_F(HeldProgram, TooLargeOrMissingIsNotHeld) {
    ProgramFile file;
    EXPECT_FALSE(file.open(test::utf8(program), 16));
    EXPECT_FALSE(file.isOpen());
    EXPECT_FALSE(file.open(test::utf8(root() / "missing.exe"), kMaxProgramBytes));
    EXPECT_FALSE(file.open(test::utf8(root()), kMaxProgramBytes));
}

} // namespace
} // namespace vantor::platform
