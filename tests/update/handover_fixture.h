#pragma once
// What the hand-over tests share: a scratch plug-in folder and current folder, the candidate
// places of an installed updater, a stand-in desktop opener that records what it was given, and
// updaters (shell scripts) that record that they ran and with which arguments.

#include "platform/module_path.h"
#include "platform/started_programs.h"
#include "update/update_info.h"
#include "update_fixture.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace vantor::test {

using namespace std::chrono_literals;

enum class Signing { Signed, Unsigned, Tampered };

// Children of this process that have ended and were not collected.
inline int zombieChildren() {
    int zombies = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line)) {
            continue;
        }
        // pid (comm) state ppid ...: the name may hold spaces, so read after its last ')'.
        std::istringstream rest(line.substr(line.rfind(')') + 1));
        char state = 0;
        int parent = 0;
        rest >> state >> parent;
        zombies += state == 'Z' && parent == ::getpid() ? 1 : 0;
    }
    return zombies;
}

// Long enough for a setsid intermediate on a loaded machine.
constexpr int kStarterReapLimitMs = 2000;

// Candidate positions of the installed updater, in search order.
enum class Place { Neighbour, SystemVst, Workspace, CurrentFolder, SystemVst3 };

class HandOver : public UpdateFixture {
protected:
    void SetUp() override {
        UpdateFixture::SetUp();
        if (!networkReady()) {
            GTEST_SKIP() << "needs python3 and openssl";
        }
        std::filesystem::create_directories(scratch() / "cwd");
        std::filesystem::create_directories(scratch() / "plugins");
        savedFolder_ = std::filesystem::current_path();
        std::filesystem::current_path(scratch() / "cwd");
        // The desktop opener is a stand-in that records its arguments.
        const auto bin = scratch() / "bin";
        writeFile(bin / "xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" +
                                        (scratch() / "opened.txt").string() + "'\n");
        std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
        ::setenv("PATH", (bin.string() + ":" + savedPath_).c_str(), 1);
        info.pluginName = "VantorDrive";
        info.installedVersion = "1.2.0";
        info.installedBuild = 20261202;
        info.pluginPath = (scratch() / "plugins" / "VantorDrive.so").string();
    }
    void TearDown() override {
        // The owner of the starts collects their starters before it goes, as the panel does.
        programs.reapWithin(kStarterReapLimitMs);
        if (!savedFolder_.empty()) {
            std::filesystem::current_path(savedFolder_);
        }
        UpdateFixture::TearDown();
    }

    std::filesystem::path placePath(Place place) const {
        switch (place) {
        case Place::Neighbour:
            return scratch() / "plugins" / "VantorUpdater";
        case Place::SystemVst:
            return scratch() / "usr-lib-vst" / "VantorUpdater";
        case Place::Workspace:
            return workspace() / "VantorUpdater";
        case Place::CurrentFolder:
            return scratch() / "cwd" / "VantorUpdater";
        case Place::SystemVst3:
            return scratch() / "usr-lib-vst3" / "VantorUpdater";
        }
        return {};
    }

    std::filesystem::path recordOf(const std::string& tag) const {
        return scratch() / ("ran-" + tag + ".txt");
    }

    // A shell script updater of `totalBytes` that records its arguments in ran-<tag>.txt.
    // Signed (VantorUpdater.sig beside it) unless told otherwise.
    void writeUpdater(const std::filesystem::path& path, const std::string& tag,
                      Signing signing = Signing::Signed, std::size_t totalBytes = 3000) {
        std::string script = "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + recordOf(tag).string() +
                             ".tmp' && mv '" + recordOf(tag).string() + ".tmp' '" +
                             recordOf(tag).string() + "'\n#";
        ASSERT_LT(script.size() + 1, totalBytes);
        script += std::string(totalBytes - script.size() - 1, 'p');
        script += "\n";
        writeFile(path, script);
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        if (signing != Signing::Unsigned) {
            ASSERT_TRUE(signFile(signingKey(), path, path.string() + ".sig"));
        }
        if (signing == Signing::Tampered) {
            script.back() = ' ';
            writeFile(path, script);
        }
    }

    static std::string waitForFile(const std::filesystem::path& path) {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!std::filesystem::exists(path) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(20ms);
        }
        return readFile(path);
    }

    std::string expectedArguments() const {
        return "--seed-dir\n" + (scratch() / "plugins").string() + "\n--relaunch\n" +
               platform::processExecutablePath() + "\n";
    }

    update::UpdateInfo info;
    platform::StartedPrograms programs;

private:
    std::filesystem::path savedFolder_;
    std::string savedPath_ = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "/usr/bin:/bin";
    RestoredVariable restoredPath_{"PATH"};
};

} // namespace vantor::test
