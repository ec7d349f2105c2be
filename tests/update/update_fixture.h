#pragma once
// A fresh per-user folder for one test (HOME and XDG_CONFIG_HOME point into a new temporary
// folder, put back afterwards), plus what the network tests share: a test certificate
// authority, a signing key standing in for the suite's, and update sources that point only at
// 127.0.0.1.

#include "http/test_http_server.h"
#include "test_signing.h"
#include "tls/test_certificates.h"
#include "update/update_sources.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>

namespace vantor::testing {

class RestoredVariable {
public:
    explicit RestoredVariable(const char* name) : name_(name) {
        if (const char* value = std::getenv(name)) {
            value_ = value;
        }
    }
    ~RestoredVariable() {
        if (value_) {
            ::setenv(name_, value_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    RestoredVariable(const RestoredVariable&) = delete;
    RestoredVariable& operator=(const RestoredVariable&) = delete;

private:
    const char* name_;
    std::optional<std::string> value_;
};

class UpdateFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vantor-update-keys-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        keyFolder_ = pattern;
        certificatesMade_ = makeTestCertificates(keyFolder_ / "tls", certificates_);
        keyMade_ = makeSigningKey(keyFolder_ / "signing", signingKey_);
    }
    static void TearDownTestSuite() {
        std::error_code ignored;
        std::filesystem::remove_all(keyFolder_, ignored);
    }

    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vantor-update-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        scratch_ = pattern;
        ::setenv("HOME", (scratch_ / "home").c_str(), 1);
        std::filesystem::create_directories(scratch_ / "home" / ".config");
        ::setenv("XDG_CONFIG_HOME", (scratch_ / "home" / ".config").c_str(), 1);
        // Requests to the stand-in site must never be handed to a proxy.
        ::setenv("NO_PROXY", "127.0.0.1", 1);
        ::setenv("no_proxy", "127.0.0.1", 1);
    }
    void TearDown() override {
        site_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(scratch_, ignored);
    }

    std::filesystem::path scratch() const { return scratch_; }
    std::filesystem::path makerFolder() const {
        return scratch_ / "home" / ".config" / "VantorAudio";
    }
    std::filesystem::path workspace() const { return makerFolder() / "DevWorkspace"; }
    std::filesystem::path siteRoot() const { return scratch_ / "site"; }

    // Starts the HTTPS site over siteRoot(); skips the test when it cannot run here.
    TestHttpServer& startSite(double slowSeconds = 1.0) {
        if (!certificatesMade_ || !httpServerAvailable()) {
            ADD_FAILURE() << "the release site needs python3 and openssl";
        }
        HttpServerOptions options;
        options.root = siteRoot();
        options.slowSeconds = slowSeconds;
        options.certificateFile = certificates_.serverCertificate;
        options.keyFile = certificates_.serverKey;
        site_ = std::make_unique<TestHttpServer>(scratch_ / "requests", options);
        EXPECT_TRUE(site_->running());
        return *site_;
    }
    bool networkReady() const { return certificatesMade_ && keyMade_ && httpServerAvailable(); }

    // Sources that reach nothing but the site (or, without one, a closed local port).
    update::UpdateSources localSources(const std::string& releaseRoot) const {
        update::UpdateSources sources;
        sources.releaseRoot = releaseRoot;
        sources.portalPage = "https://portal.vantor-audio.example/";
        sources.repositoryPage = "https://code.vantor-audio.example/releases";
        sources.updaterPublicKey = signingKey_.publicKey;
        sources.systemVstFolder = (scratch_ / "usr-lib-vst").string();
        sources.systemVst3Folder = (scratch_ / "usr-lib-vst3").string();
        sources.testCaFile = certificates_.caFile;
        return sources;
    }
    std::string closedAddress() const {
        return "https://127.0.0.1:" + std::to_string(closedLocalPort());
    }

    static const SigningKey& signingKey() { return signingKey_; }

    static std::string readFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    static void writeFile(const std::filesystem::path& path, const std::string& bytes) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

private:
    RestoredVariable savedHome_{"HOME"};
    RestoredVariable savedConfig_{"XDG_CONFIG_HOME"};
    RestoredVariable savedNoProxy_{"NO_PROXY"};
    RestoredVariable savedLowerNoProxy_{"no_proxy"};
    std::filesystem::path scratch_;
    std::unique_ptr<TestHttpServer> site_;

    static inline std::filesystem::path keyFolder_;
    static inline bool certificatesMade_ = false;
    static inline bool keyMade_ = false;
    static inline TestCertificates certificates_;
    static inline SigningKey signingKey_;
};

// A manifest with one entry for `product`.
inline std::string manifestFor(const std::string& product, const std::string& version,
                               const std::string& build, const std::string& notes = "") {
    std::string entry = "\"version\": \"" + version + "\", \"url\": \"https://x.example/u\", " +
                        "\"build\": " + build;
    if (!notes.empty()) {
        entry += ", \"notes\": \"" + notes + "\"";
    }
    return "{\"plugins\": {\"" + product + "\": {" + entry + "}}}";
}

} // namespace vantor::testing
