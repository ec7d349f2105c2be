// File replacement in its Windows form: a temporary file beside the destination, created new,
// flushed and moved over the destination with MoveFileExW; wide paths throughout (the test
// folder's name is not ASCII).

#include "app_data_folder.h"
#include "platform/file_io.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vantor::platform {
namespace {

using FileReplacementTest = vantor::testing::TempAppData;
using vantor::testing::utf8;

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

TEST_F(FileReplacementTest, ReplaceFileWritesExactBytesOverAnExistingFile) {
    const std::filesystem::path destination = root() / kName;
    writeFile(destination, "previous");
    const std::string bytes = std::string("line\nnext\r\n\0\x1A", 13);
    ASSERT_TRUE(replaceFile(utf8(destination), bytes));
    EXPECT_EQ(readFile(destination), bytes);
    EXPECT_EQ(filesIn(root()), std::vector<std::filesystem::path>{kName});
}

} // namespace
} // namespace vantor::platform
