#include "case_names.h"
#include "update/release_manifest.h"

#include <gtest/gtest.h>
#include <string>

namespace vantor::update {
namespace {

struct ManifestCase {
    const char* name;
    std::string text;
    bool ok;
    const char* version;
    uint32_t build;
    const char* notes;
};

std::string entry(const std::string& members) {
    return "{\"plugins\": {\"VantorDrive\": {" + members + "}}}";
}

class ManifestParsing : public ::testing::TestWithParam<ManifestCase> {};

TEST_P(ManifestParsing, TakesTheWholeEntryOrNothing) {
    const ManifestCase& row = GetParam();
    const ManifestEntry parsed = parseManifest(row.text, "VantorDrive");
    ASSERT_EQ(parsed.ok, row.ok);
    if (row.ok) {
        EXPECT_EQ(parsed.version, row.version);
        EXPECT_EQ(parsed.build, row.build);
        EXPECT_EQ(parsed.notes, row.notes);
    }
}

const std::string kUrl = "\"url\": \"https://r.example/p\"";

INSTANTIATE_TEST_SUITE_P(
    Cases, ManifestParsing,
    ::testing::Values(
        ManifestCase{"Complete",
                     entry("\"version\": \"1.3.0\", " + kUrl +
                           ", \"build\": 20261203, \"notes\": \"Faster\""),
                     true, "1.3.0", 20261203, "Faster"},
        ManifestCase{"NotesOptional", entry("\"version\": \"1.3.0\", " + kUrl + ", \"build\": 7"),
                     true, "1.3.0", 7, ""},
        ManifestCase{
            "NotesKeepBackslashN",
            entry("\"notes\": \"one\\ntwo\", \"version\": \"1.3\", " + kUrl + ", \"build\": 9"),
            true, "1.3", 9, "one\\ntwo"},
        ManifestCase{"LargestBuild",
                     entry("\"version\": \"1\", " + kUrl + ", \"build\": 4294967295"), true, "1",
                     4294967295u, ""},
        ManifestCase{"OtherEntriesAndTrickyValuesBefore",
                     "{\"schema\": [1, {\"plugins\": 2}, \"]\"], \"plugins\": {\"Other\": "
                     "{\"notes\": \"a \\\"b\\\", {c}\", \"build\": 1}, \"VantorDrive\": "
                     "{\"version\": \"2.0.0\", " +
                         kUrl + ", \"build\": 5}}}",
                     true, "2.0.0", 5, ""},
        ManifestCase{"MissingEntry",
                     "{\"plugins\": {\"VantorDriveX\": {\"version\": \"2\", " + kUrl +
                         ", \"build\": 5}}}",
                     false, "", 0, ""},
        ManifestCase{"EntryOutsidePlugins",
                     "{\"VantorDrive\": {\"version\": \"2\", " + kUrl + ", \"build\": 5}}", false,
                     "", 0, ""},
        ManifestCase{"BuildInQuotes",
                     entry("\"version\": \"1.3.0\", " + kUrl + ", \"build\": \"20261203\""), false,
                     "", 0, ""},
        ManifestCase{"BuildZero", entry("\"version\": \"1.3.0\", " + kUrl + ", \"build\": 0"),
                     false, "", 0, ""},
        ManifestCase{"BuildElevenDigits",
                     entry("\"version\": \"1.3.0\", " + kUrl + ", \"build\": 20261203000"), false,
                     "", 0, ""},
        ManifestCase{"BuildAboveThirtyTwoBits",
                     entry("\"version\": \"1.3.0\", " + kUrl + ", \"build\": 4294967296"), false,
                     "", 0, ""},
        ManifestCase{"BuildWithDecimalPoint",
                     entry("\"version\": \"1.3.0\", " + kUrl + ", \"build\": 20261203.0"), false,
                     "", 0, ""},
        ManifestCase{"BuildNegative", entry("\"version\": \"1.3.0\", " + kUrl + ", \"build\": -5"),
                     false, "", 0, ""},
        ManifestCase{"BuildMissing", entry("\"version\": \"1.3.0\", " + kUrl), false, "", 0, ""},
        ManifestCase{"VersionEmpty", entry("\"version\": \"\", " + kUrl + ", \"build\": 5"), false,
                     "", 0, ""},
        ManifestCase{"UrlMissing", entry("\"version\": \"1.3.0\", \"build\": 5"), false, "", 0, ""},
        ManifestCase{"NotJson", "<html>Not found</html>", false, "", 0, ""}),
    test::CaseName{});

} // namespace
} // namespace vantor::update
