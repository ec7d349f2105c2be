// File replacement in its Windows form: a temporary file beside the destination, created new,
// flushed and moved over the destination with MoveFileExW; wide paths throughout (the test
// folder's name is not ASCII).

#include "platform/file_io.h"
#include "temp_user_folder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vantor::platform {
namespace {

using FileReplacementTest = vantor::test::TempUserFolder;
using vantor::test::utf8;

std::filesystem::path fromUtf8(const std::string& path) {
    return std::filesystem::path(std::u8string(path.begin(), path.end()));
}

std::vector<std::filesystem::path> filesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename());
    }
    return names;
}

const std::filesystem::path kName = L"s\u00E9ance.chnk";

std::string repeated(const std::string& piece, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

TEST_F(FileReplacementTest, CommitPutsWhatWasWrittenThroughThePathInPlaceAndLeavesNoTemporary) {
    const std::filesystem::path destination = root() / kName;
    writeFile(destination, "old content, longer than the new one");
    FileReplacement replacement;
    ASSERT_TRUE(replacement.create(utf8(destination))) << replacement.error();
    ASSERT_FALSE(replacement.path().empty());
    EXPECT_EQ(fromUtf8(replacement.path()).parent_path(), root()) << "beside the destination";
    std::ofstream(fromUtf8(replacement.path()), std::ios::binary) << "new\r\n\n";
    EXPECT_EQ(readFile(destination), "old content, longer than the new one") << "before commit";

    ASSERT_TRUE(replacement.commit()) << replacement.error();
    EXPECT_TRUE(replacement.path().empty());
    EXPECT_EQ(readFile(destination), "new\r\n\n");
    EXPECT_EQ(filesIn(root()), std::vector<std::filesystem::path>{kName});
}

TEST_F(FileReplacementTest, UncommittedOrDiscardedReplacementsRemoveTheirTemporaryFiles) {
    const std::filesystem::path destination = root() / kName;
    writeFile(destination, "kept");
    {
        FileReplacement dropped;
        ASSERT_TRUE(dropped.create(utf8(destination)));
        FileReplacement second;
        ASSERT_TRUE(second.create(utf8(destination)));
        EXPECT_NE(second.path(), dropped.path()) << "one thread, two replacements, two names";
        EXPECT_EQ(filesIn(root()).size(), 3u);
        second.discard();
        EXPECT_TRUE(second.path().empty());
        EXPECT_FALSE(second.commit());
    }
    EXPECT_EQ(readFile(destination), "kept");
    EXPECT_EQ(filesIn(root()), std::vector<std::filesystem::path>{kName});
}

TEST_F(FileReplacementTest, FailuresLeaveNothingBehindAndSayWhy) {
    FileReplacement replacement;
    EXPECT_FALSE(replacement.create(""));
    EXPECT_FALSE(replacement.error().empty());
    EXPECT_FALSE(replacement.create(utf8(root() / L"missing" / kName)));
    EXPECT_FALSE(replacement.error().empty());
    EXPECT_FALSE(replaceFile(utf8(root() / L"missing" / kName), "bytes"));
    EXPECT_TRUE(filesIn(root()).empty());
}

// A binary file keeps its exact bytes; a text file gets CR LF for every line feed, as a
// text-mode stream writes it, whatever else it holds.
TEST_F(FileReplacementTest, ReplacedFilesHoldTheirBytesTextFilesWithWindowsLineEnds) {
    const std::string binary = std::string("line\nnext\r\n\0\x1A", 13);
    const struct {
        const char* name;
        bool (*replace)(const std::string&, std::string_view);
        std::string given;
        std::string stored;
    } cases[] = {
        {"binary", &replaceFile, binary, binary},
        {"text", &replaceTextFile, "{\n  \"id\": \"x\"\n}\n", "{\r\n  \"id\": \"x\"\r\n}\r\n"},
        {"long text", &replaceTextFile, std::string(1500, '\n'), repeated("\r\n", 1500)},
    };
    const std::filesystem::path destination = root() / kName;
    for (const auto& c : cases) {
        writeFile(destination, "previous content");
        ASSERT_TRUE(c.replace(utf8(destination), c.given)) << c.name;
        EXPECT_EQ(readFile(destination), c.stored) << c.name;
        EXPECT_EQ(filesIn(root()), std::vector<std::filesystem::path>{kName}) << c.name;
    }
}

} // namespace
} // namespace vantor::platform
