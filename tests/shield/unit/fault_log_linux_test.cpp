// The fault log's Linux case: user folders too long for the record path's fixed buffers.

#include "fault_log_fixture.h"
#include "shield/fault_log.h"
#include "shield/host_shield.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace vantor::shield {
namespace {

using vantor::test::FaultLog;

TEST_F(FaultLog, PathsBeyondTheFixedBuffersDropTheRecord) {
    // The record path builds its paths in fixed buffers: a user folder that fills them must be
    // refused whole, at each step, rather than cut or overrun.
    for (const std::size_t length : {std::size_t{8000}, std::size_t{4090}, std::size_t{4070}}) {
        std::string folder = root().string();
        while (folder.size() < length) {
            folder.push_back('/');
            folder.append(std::min<std::size_t>(200, length - folder.size()), 'd');
        }
        folder.resize(length);
        pointUserFolderAt(folder);
        logShieldFault(0xC0000005u, nullptr, kComponentDispatcher);
    }
    pointUserFolderAt(root());
    EXPECT_TRUE(std::filesystem::is_empty(root()));
    logShieldFault(0xC0000005u, nullptr, kComponentDispatcher);
    EXPECT_EQ(countRecords(readFile(logFile())), 1u) << "the busy flag was released";
}

} // namespace
} // namespace vantor::shield
