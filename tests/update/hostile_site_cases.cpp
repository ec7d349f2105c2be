#include "hostile_site_cases.h"

#include "platform/signature_check.h"
#include "update/update_http.h"

#include <chrono>
#include <gtest/gtest.h>

namespace vantor::test {

namespace {

using namespace std::chrono_literals;

struct Outcome {
    bool succeeded;
    uint64_t acceptedBytes;
    uint64_t cap;
    int deadlineMs;
};

Outcome run(Transfer transfer, const std::string& address, const update::UpdateSources& sources,
            const std::filesystem::path& target) {
    std::string body;
    switch (transfer) {
    case Transfer::Manifest: {
        const bool ok = update::httpGetText(address, body, sources);
        return {ok, body.size(), update::kManifestMaxBytes, sources.deadlines.textMilliseconds};
    }
    case Transfer::Signature: {
        const bool ok =
            update::httpDownloadBytes(address, body, platform::kP256SignatureBytes, sources);
        return {ok, body.size(), platform::kP256SignatureBytes, sources.deadlines.textMilliseconds};
    }
    case Transfer::Updater: {
        const bool ok = update::httpDownloadFile(address, target.string(), sources);
        std::error_code missing;
        const uintmax_t size = std::filesystem::file_size(target, missing);
        return {ok, missing ? 0 : static_cast<uint64_t>(size), update::kUpdaterMaxBytes,
                sources.deadlines.updaterMilliseconds};
    }
    }
    return {};
}

} // namespace

const std::vector<HostileCase>& hostileCases() {
    static const std::vector<HostileCase> cases = {
        {"ManifestWithoutEnd", Transfer::Manifest, "endless", false},
        {"ManifestAnnouncedHuge", Transfer::Manifest, "huge", true},
        {"ManifestDripped", Transfer::Manifest, "drip", false},
        {"ManifestHeadersDripped", Transfer::Manifest, "slowheaders", true},
        {"SignatureWithoutEnd", Transfer::Signature, "endless", false},
        {"SignatureAnnouncedHuge", Transfer::Signature, "huge", true},
        {"SignatureDripped", Transfer::Signature, "drip", false},
        {"UpdaterWithoutEnd", Transfer::Updater, "endless", false},
        {"UpdaterAnnouncedHuge", Transfer::Updater, "huge", true},
        {"UpdaterDripped", Transfer::Updater, "drip", false},
        {"UpdaterHeadersDripped", Transfer::Updater, "slowheaders", true}};
    return cases;
}

void expectFailureWithinCapAndDeadline(const HostileCase& row, const std::string& siteAddress,
                                       update::UpdateSources sources,
                                       const std::filesystem::path& target) {
    sources.deadlines = kHostileDeadlines;
    const auto start = std::chrono::steady_clock::now();
    const Outcome outcome =
        run(row.transfer, siteAddress + "/" + row.mode + "/file", sources, target);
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

} // namespace vantor::test
