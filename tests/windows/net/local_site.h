#pragma once
// The stand-in site that with_test_site.sh started on 127.0.0.1 for this suite: its address, the
// folder it serves and the requests it recorded. Each test starts with no recorded request and
// an empty scratch folder of its own beside the site. SecureSites adds the three HTTPS servers
// that with_test_site.sh --tls runs on localhost beside it.

#include "http/recorded_request.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace vantor::test {

class LocalSite : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(variable("VANTOR_TEST_SITE").empty()) << "run through with_test_site.sh";
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(recordFolder(), ignored)) {
            std::filesystem::remove(entry.path(), ignored);
        }
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        scratch_ = siteRoot().parent_path() / "scratch" / test->test_suite_name() / test->name();
        std::filesystem::remove_all(scratch_, ignored);
        std::filesystem::create_directories(scratch_);
    }

    static std::string address(const std::string& path = "") {
        return variable("VANTOR_TEST_SITE") + path;
    }
    static std::filesystem::path siteRoot() { return variable("VANTOR_TEST_SITE_ROOT"); }
    static std::filesystem::path recordFolder() { return variable("VANTOR_TEST_SITE_RECORD"); }
    const std::filesystem::path& scratch() const { return scratch_; }

    static void writeFile(const std::filesystem::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string readFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    static std::vector<RecordedRequest> requests() { return readRecordedRequests(recordFolder()); }

    static std::string variable(const char* name) {
        const char* value = std::getenv(name);
        return value == nullptr ? std::string() : std::string(value);
    }

private:
    std::filesystem::path scratch_;
};

// The HTTPS servers by their names in with_test_site.sh: "secure" (trusted, for localhost),
// "stranger" (an authority nobody trusts) and "misnamed" (a certificate for 127.0.0.1 only).
// Each test starts with none of them holding a recorded request.
class SecureSites : public LocalSite {
protected:
    void SetUp() override {
        LocalSite::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        if (variable("VANTOR_TEST_SECURE_SITE").empty()) {
            GTEST_SKIP() << "no HTTPS servers: with_test_site.sh found no openssl command";
        }
        std::error_code ignored;
        for (const char* name : {"secure", "stranger", "misnamed"}) {
            for (const auto& entry :
                 std::filesystem::directory_iterator(recordFolderOf(name), ignored)) {
                std::filesystem::remove(entry.path(), ignored);
            }
        }
    }

    // "https://localhost:<port>" followed by `path`.
    static std::string secureAddress(const std::string& name, const std::string& path = "") {
        std::string upper;
        for (const char c : name) {
            upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        return variable(("VANTOR_TEST_" + upper + "_SITE").c_str()) + path;
    }
    static std::filesystem::path recordFolderOf(const std::string& name) {
        return recordFolder().parent_path() / ("requests-" + name);
    }
    static std::vector<RecordedRequest> requestsTo(const std::string& name) {
        return readRecordedRequests(recordFolderOf(name));
    }
};

} // namespace vantor::test
