// Every reader of the product's small files against what anyone with the user's rights can put
// at their paths. A FIFO once held the host's UI thread in open() for good, and /dev/zero behind
// a link was read until memory ran out; each reader must answer at once with its "nothing
// there" result, and read a real file only up to its cap.

#include "case_names.h"
#include "diagnostics/ping_cooldown.h"
#include "diagnostics/relay_url.h"
#include "diagnostics/shield_log_tail.h"
#include "home/scratch_user_folder.h"
#include "platform/program_file.h"
#include "shield/crash_vault.h"
#include "test_signing.h"
#include "update/update_files.h"
#include "update/updater_verification.h"

#include <chrono>
#include <fcntl.h>
#include <functional>
#include <future>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace vantor {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

enum class Planted { Fifo, LinkToDevZero, Folder, Oversized, LinkToRegularFile, Regular };

const char* nameOf(Planted kind) {
    switch (kind) {
    case Planted::Fifo:
        return "Fifo";
    case Planted::LinkToDevZero:
        return "LinkToDevZero";
    case Planted::Folder:
        return "Folder";
    case Planted::Oversized:
        return "Oversized";
    case Planted::LinkToRegularFile:
        return "LinkToRegularFile";
    case Planted::Regular:
        return "Regular";
    }
    return "?";
}

constexpr int64_t kNow = 1'800'000'000;
const std::string kRecentPing = std::to_string(kNow - 60) + "\n";
const std::string kVaultChunk = "VANTORDRIVE_V2:0:" + std::string(300, '5');
const std::string kUpdaterBytes = "#!/bin/sh\necho updater\n";

// What one reader answers, as a short text a table can hold.
struct Reader {
    const char* name;
    fs::path relativePath; // below the maker folder
    std::string regular;   // a good file's content
    std::string oversized; // a file over the reader's cap
    std::string whenRegular;
    std::string whenOversized;
    std::string whenLinkToRegular;
    std::string whenNotAFile; // FIFO, device, and (unless below) folder
    std::string whenFolder;
};

// The signature reader's good file: a signature of `updater` by a key made for this test.
struct SignedUpdater {
    test::SigningKey key;
    std::string signature;

    bool make(const fs::path& folder, const fs::path& updater) {
        fs::create_directories(folder);
        if (!test::makeSigningKey(folder, key) ||
            !test::signFile(key, updater, folder / "updater.sig")) {
            return false;
        }
        std::ifstream in(folder / "updater.sig", std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        signature = bytes.str();
        return !signature.empty();
    }
};

std::string readOutcome(const Reader& reader, const fs::path& makerFolder,
                        const std::string& publicKey) {
    const std::string name = reader.name;
    if (name == "settings.ini") {
        return diagnostics::relayUrl();
    }
    if (name == "release_url.txt") {
        return update::releaseBaseUrl();
    }
    if (name == "VantorUpdater.sig") {
        platform::ProgramFile program;
        return update::openSignedProgram((makerFolder / "VantorUpdater").string(), publicKey,
                                         program)
                   ? "opened"
                   : "refused";
    }
    if (name == "host_shield_log.txt") {
        return diagnostics::readShieldLogTail();
    }
    if (name == "feedback_cooldown.dat") {
        const diagnostics::CooldownAnswer answer =
            diagnostics::checkPingCooldownAt(makerFolder.string(), kNow);
        return answer.unrecorded ? "unrecorded" : answer.allowed ? "allowed" : "cooling down";
    }
    return shield::readVaultState("VantorDrive");
}

std::vector<Reader> readers() {
    const std::string settings = "[Feedback]\nRelayUrl=http://127.0.0.1:9\n";
    const std::string address = "http://127.0.0.1:8/releases";
    std::string logTail(1200, 'L');
    return {
        {"settings.ini", "settings.ini", settings, settings + std::string(70000, ';'),
         "http://127.0.0.1:9", "", "http://127.0.0.1:9", "", ""},
        // Only the first line counts: a long file is read up to it.
        {"release_url.txt", "release_url.txt", address + "\n",
         address + "\n" + std::string(1 << 20, 'x'), address, address, address, "", ""},
        // Made by the test (a signature of one exact size, and one byte more).
        {"VantorUpdater.sig", "VantorUpdater.sig", "", "", "opened", "refused", "opened", "refused",
         "refused"},
        // The log only grows: its last bytes are read, whatever its size.
        {"host_shield_log.txt", fs::path("CrashReports") / "host_shield_log.txt", "FAULT\n",
         std::string(5000, 'x') + logTail, "FAULT\n", logTail, "None (Zero Faults)",
         "None (Zero Faults)", "None (Zero Faults)"},
        // What cannot be read counts as no earlier ping, and the file is put back; a folder
        // cannot be replaced, so the time is never stored.
        {"feedback_cooldown.dat", "feedback_cooldown.dat", kRecentPing,
         kRecentPing + std::string(100000, ' '), "cooling down", "cooling down", "allowed",
         "allowed", "unrecorded"},
        {"VantorDrive_session.chnk", fs::path("CrashVault") / "VantorDrive_session.chnk",
         kVaultChunk, kVaultChunk + std::string(70000, '5'), kVaultChunk, "", "", "", ""},
    };
}

struct GuardedReadCase {
    Reader reader;
    Planted kind;
    std::string name;
};

void PrintTo(const GuardedReadCase& row, std::ostream* out) {
    *out << row.name;
}

std::vector<GuardedReadCase> cases() {
    std::vector<GuardedReadCase> all;
    for (const Reader& reader : readers()) {
        for (const Planted kind :
             {Planted::Fifo, Planted::LinkToDevZero, Planted::Folder, Planted::Oversized,
              Planted::LinkToRegularFile, Planted::Regular}) {
            std::string name = std::string(reader.name) + "_" + nameOf(kind);
            for (char& c : name) {
                c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
            }
            all.push_back({reader, kind, name});
        }
    }
    return all;
}

class GuardedReads : public test::ScratchUserFolder,
                     public ::testing::WithParamInterface<GuardedReadCase> {
protected:
    void plant(const fs::path& path, const Reader& reader, Planted kind) {
        fs::create_directories(path.parent_path());
        switch (kind) {
        case Planted::Fifo:
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
            break;
        case Planted::LinkToDevZero:
            fs::create_symlink("/dev/zero", path);
            break;
        case Planted::Folder:
            fs::create_directories(path);
            break;
        case Planted::Oversized:
            writeFile(path, reader.oversized);
            break;
        case Planted::LinkToRegularFile:
            writeFile(scratch() / "elsewhere", reader.regular);
            fs::create_symlink(scratch() / "elsewhere", path);
            break;
        case Planted::Regular:
            writeFile(path, reader.regular);
            break;
        }
    }

    static std::string expected(const GuardedReadCase& c) {
        switch (c.kind) {
        case Planted::Fifo:
        case Planted::LinkToDevZero:
            return c.reader.whenNotAFile;
        case Planted::Folder:
            return c.reader.whenFolder;
        case Planted::Oversized:
            return c.reader.whenOversized;
        case Planted::LinkToRegularFile:
            return c.reader.whenLinkToRegular;
        case Planted::Regular:
            return c.reader.whenRegular;
        }
        return {};
    }
};

TEST_P(GuardedReads, AnswerAtOnceAndReadOnlyRegularFilesUpToTheirCap) {
    GuardedReadCase c = GetParam();
    SignedUpdater updater;
    if (std::string(c.reader.name) == "VantorUpdater.sig") {
        writeFile(makerFolder() / "VantorUpdater", kUpdaterBytes);
        ::chmod((makerFolder() / "VantorUpdater").c_str(), 0700);
        if (!updater.make(scratch() / "key", makerFolder() / "VantorUpdater")) {
            GTEST_SKIP() << "no openssl command to sign an updater with";
        }
        c.reader.regular = updater.signature;
        c.reader.oversized = updater.signature + "!";
    }
    const fs::path path = makerFolder() / c.reader.relativePath;
    plant(path, c.reader, c.kind);
    if (HasFatalFailure()) {
        return;
    }
    const fs::path folder = makerFolder();
    std::packaged_task<std::string()> task(
        [&] { return readOutcome(c.reader, folder, updater.key.publicKey); });
    std::future<std::string> answer = task.get_future();
    std::thread reading(std::move(task));
    const bool answered = answer.wait_for(5s) == std::future_status::ready;
    if (!answered && c.kind == Planted::Fifo) {
        // Let a reader stuck in open() or read() of the FIFO go: a writer comes and leaves.
        const int writer = ::open(path.c_str(), O_RDWR | O_NONBLOCK);
        std::this_thread::sleep_for(100ms);
        ::close(writer);
    }
    reading.join();
    ASSERT_TRUE(answered) << "the reader waited on what lies at " << path;
    EXPECT_EQ(answer.get(), expected(c));
}

INSTANTIATE_TEST_SUITE_P(Readers, GuardedReads, ::testing::ValuesIn(cases()), test::CaseName());

} // namespace
} // namespace vantor
