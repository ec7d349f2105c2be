#pragma once
// The scratch user folder of every test here, plus what the network tests share: a test
// certificate authority, a signing key standing in for the suite's, the stand-in release site
// over the scratch folder's "site", and update sources that point only at 127.0.0.1.

#include "home/scratch_user_folder.h"
#include "http/test_http_server.h"
#include "test_signing.h"
#include "tls/test_certificates.h"
#include "update/update_sources.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>

namespace vantor::test {

class UpdateFixture : public ScratchUserFolder {
protected:
    static void SetUpTestSuite() {
        keys_.emplace("vantor-update-keys");
        ASSERT_FALSE(keys_->path().empty()) << "no temporary folder could be made";
        keyFolder_ = keys_->path();
        certificatesMade_ = makeTestCertificates(keyFolder_ / "tls", certificates_);
        keyMade_ = makeSigningKey(keyFolder_ / "signing", signingKey_);
    }
    static void TearDownTestSuite() { keys_.reset(); }

    void TearDown() override {
        site_.reset();
        ScratchUserFolder::TearDown();
    }

    std::filesystem::path workspace() const { return makerFolder() / "DevWorkspace"; }
    std::filesystem::path siteRoot() const { return scratch() / "site"; }

    // Starts the HTTPS site over siteRoot(); fails the test when it cannot run here.
    TestHttpServer& startSite(double slowSeconds = 1.0) {
        if (!certificatesMade_ || !httpServerAvailable()) {
            ADD_FAILURE() << "the release site needs python3 and openssl";
        }
        HttpServerOptions options;
        options.root = siteRoot();
        options.slowSeconds = slowSeconds;
        options.certificateFile = certificates_.serverCertificate;
        options.keyFile = certificates_.serverKey;
        site_ = std::make_unique<TestHttpServer>(scratch() / "requests", options);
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
        sources.systemVstFolder = (scratch() / "usr-lib-vst").string();
        sources.systemVst3Folder = (scratch() / "usr-lib-vst3").string();
        sources.testCaFile = certificates_.caFile;
        return sources;
    }
    std::string closedAddress() const {
        return "https://127.0.0.1:" + std::to_string(closedLocalPort());
    }

    static const SigningKey& signingKey() { return signingKey_; }

private:
    std::unique_ptr<TestHttpServer> site_;

    static inline std::optional<ScratchFolder> keys_; // for the whole suite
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

} // namespace vantor::test
