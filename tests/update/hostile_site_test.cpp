// A release site that means harm: bodies without end, sizes announced far above any cap, bytes
// dripped just fast enough never to stall, headers that never finish. Every transfer the update
// service makes fails within its cap and its deadline (shortened here), whatever the site does.

#include "case_names.h"
#include "platform/signature_check.h"
#include "update/update_http.h"
#include "update_fixture.h"

#include <chrono>
#include <filesystem>

namespace vantor::update {
namespace {

using namespace std::chrono_literals;

enum class Transfer { Manifest, Signature, Updater };

struct HostileCase {
    const char* name;
    Transfer transfer;
    const char* mode; // the site's behaviour (test_http_server.py)
    // Nothing of the body may be accepted: the announced size alone fails the transfer.
    bool refusedBeforeBody;
};

class HostileSite : public test::UpdateFixture, public ::testing::WithParamInterface<HostileCase> {
protected:
    void SetUp() override {
        UpdateFixture::SetUp();
        if (!networkReady()) {
            GTEST_SKIP() << "needs python3 and openssl";
        }
    }

    static constexpr TransferDeadlines kShortDeadlines{1000, 1500};
};

struct Outcome {
    bool succeeded;
    uint64_t acceptedBytes;
    uint64_t cap;
    int deadlineMs;
};

Outcome run(Transfer transfer, const std::string& address, const UpdateSources& sources,
            const std::filesystem::path& target) {
    std::string body;
    switch (transfer) {
    case Transfer::Manifest: {
        const bool ok = httpGetText(address, body, sources);
        return {ok, body.size(), kManifestMaxBytes, sources.deadlines.textMilliseconds};
    }
    case Transfer::Signature: {
        const bool ok = httpDownloadBytes(address, body, platform::kP256SignatureBytes, sources);
        return {ok, body.size(), platform::kP256SignatureBytes, sources.deadlines.textMilliseconds};
    }
    case Transfer::Updater: {
        const bool ok = httpDownloadFile(address, target.string(), sources);
        std::error_code missing;
        const uintmax_t size = std::filesystem::file_size(target, missing);
        return {ok, missing ? 0 : static_cast<uint64_t>(size), kUpdaterMaxBytes,
                sources.deadlines.updaterMilliseconds};
    }
    }
    return {};
}

TEST_P(HostileSite, TransferFailsWithinItsCapAndDeadline) {
    const HostileCase& row = GetParam();
    test::TestHttpServer& site = startSite();
    UpdateSources sources = localSources(site.address());
    sources.deadlines = kShortDeadlines;
    const auto start = std::chrono::steady_clock::now();
    const Outcome outcome = run(row.transfer, site.address(std::string("/") + row.mode + "/file"),
                                sources, scratch() / "download");
    const auto elapsed = std::chrono::steady_clock::now() - start;

    EXPECT_FALSE(outcome.succeeded);
    EXPECT_LE(outcome.acceptedBytes, outcome.cap);
    if (row.refusedBeforeBody) {
        EXPECT_EQ(outcome.acceptedBytes, 0u);
    }
    // The deadline, plus slack for a loaded machine; a site that holds the transfer open would
    // keep it for a minute.
    EXPECT_LT(elapsed, std::chrono::milliseconds(outcome.deadlineMs) + 3s);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileSite,
    ::testing::Values(HostileCase{"ManifestWithoutEnd", Transfer::Manifest, "endless", false},
                      HostileCase{"ManifestAnnouncedHuge", Transfer::Manifest, "huge", true},
                      HostileCase{"ManifestDripped", Transfer::Manifest, "drip", false},
                      HostileCase{"ManifestHeadersDripped", Transfer::Manifest, "slowheaders",
                                  true},
                      HostileCase{"SignatureWithoutEnd", Transfer::Signature, "endless", false},
                      HostileCase{"SignatureAnnouncedHuge", Transfer::Signature, "huge", true},
                      HostileCase{"SignatureDripped", Transfer::Signature, "drip", false},
                      HostileCase{"UpdaterWithoutEnd", Transfer::Updater, "endless", false},
                      HostileCase{"UpdaterAnnouncedHuge", Transfer::Updater, "huge", true},
                      HostileCase{"UpdaterDripped", Transfer::Updater, "drip", false},
                      HostileCase{"UpdaterHeadersDripped", Transfer::Updater, "slowheaders", true}),
    test::CaseName{});

TEST_F(HostileSite, SignatureIsTakenAtExactlyItsSizeAndNoLonger) {
    const std::size_t size = platform::kP256SignatureBytes;
    writeFile(siteRoot() / "exact.sig", std::string(size, 's'));
    writeFile(siteRoot() / "longer.sig", std::string(size + 1, 's'));
    test::TestHttpServer& site = startSite();
    const UpdateSources sources = localSources(site.address());
    std::string signature;
    EXPECT_TRUE(httpDownloadBytes(site.address("/exact.sig"), signature, size, sources));
    EXPECT_EQ(signature.size(), size);
    EXPECT_FALSE(httpDownloadBytes(site.address("/longer.sig"), signature, size, sources));
}

} // namespace
} // namespace vantor::update
