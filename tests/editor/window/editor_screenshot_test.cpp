// `vantor-host editor --screenshot` on the virtual display: the bundled host embeds the editor
// as a DAW does and writes what its window shows.

#include "x11/virtual_display.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace vantor::test {
namespace {

int runHost(std::vector<std::string> words) {
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    if (::posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        return -1;
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Width and height from a PNG's header chunk; zeros when the file is not a PNG.
std::pair<uint32_t, uint32_t> pngSize(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (in.gcount() != sizeof header || !std::equal(signature, signature + 8, header)) {
        return {0, 0};
    }
    auto word = [&](int at) {
        return (uint32_t{header[at]} << 24) | (uint32_t{header[at + 1]} << 16) |
               (uint32_t{header[at + 2]} << 8) | uint32_t{header[at + 3]};
    };
    return {word(16), word(20)};
}

TEST(HostEditorCommand, ScreenshotHoldsTheFullSizeEditor) {
    ASSERT_TRUE(virtualDisplay().running()) << virtualDisplay().failure();
    const std::filesystem::path out = std::filesystem::temp_directory_path() /
                                      ("vantor-editor-" + std::to_string(::getpid()) + ".png");
    const int code = runHost({VANTOR_HOST_BINARY, "editor", "--plugin", VANTOR_PLUGIN_MODULE,
                              "--feed", "demo", "--screenshot", out.string(), "--after", "700"});
    EXPECT_EQ(code, 0);
    const auto [width, height] = pngSize(out);
    EXPECT_EQ(width, 1200u);
    EXPECT_EQ(height, 740u);
    std::filesystem::remove(out);
}

} // namespace
} // namespace vantor::test
