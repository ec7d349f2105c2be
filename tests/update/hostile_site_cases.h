#pragma once
// A release site that means harm: bodies without end, sizes announced far above any cap, bytes
// dripped just fast enough never to stall, headers that never finish. Every transfer the update
// service makes must fail within its cap and its deadline (shortened here), whatever the site
// does. The cases and their check are one for every system; each system's suite points them at
// the stand-in site (test_http_server.py) as it starts it.

#include "update/update_sources.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vantor::test {

enum class Transfer { Manifest, Signature, Updater };

struct HostileCase {
    const char* name;
    Transfer transfer;
    const char* mode; // the site's behaviour (test_http_server.py)
    // Nothing of the body may be accepted: the announced size alone fails the transfer.
    bool refusedBeforeBody;
};

const std::vector<HostileCase>& hostileCases();

inline constexpr update::TransferDeadlines kHostileDeadlines{1000, 1500};

// Runs `row` against the site at `siteAddress` with `sources` (their deadlines shortened to
// kHostileDeadlines), the updater going to `target`, and checks the outcome (GoogleTest
// expectations).
void expectFailureWithinCapAndDeadline(const HostileCase& row, const std::string& siteAddress,
                                       update::UpdateSources sources,
                                       const std::filesystem::path& target);

} // namespace vantor::test
