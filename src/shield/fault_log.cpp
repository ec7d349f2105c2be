#include "shield/fault_log.h"

#include "platform/file_io.h"
#include "platform/local_time.h"
#include "platform/thread_identity.h"
#include "platform/user_folders.h"
#include "shield/fault_record.h"
#include "shield/host_shield.h"

#include <atomic>
#include <string_view>

namespace vantor::shield {

namespace {

// Process-wide, so that faults of several instances (or threads) never interleave records.
// A fault that finds it held is not logged; its entry still returns the fault result.
std::atomic<int> logBusy{0};

void writeRecord(uint32_t code, const void* address, const char* component) {
    const std::string path = faultLogPath();
    if (path.empty()) {
        return;
    }
    char localTime[kFaultTimeCapacity];
    platform::formatLocalTimeNow(localTime, sizeof localTime, kFaultTimeFormat);
    char record[kFaultRecordCapacity];
    const std::size_t length = formatFaultRecord(
        record, sizeof record, {localTime, component, code, address, platform::currentThreadId()});
    // One append per record keeps records whole even when two processes log at once.
    platform::appendToFile(path, std::string_view(record, length));
}

} // namespace

std::string faultLogPath() {
    const std::string maker = platform::makerFolder();
    if (maker.empty()) {
        return {};
    }
    const std::string reports = platform::joinPath(maker, kFaultReportFolder);
    platform::createFolder(reports);
    return platform::joinPath(reports, kFaultLogFileName);
}

void logShieldFault(unsigned code, const void* address, const char* component) noexcept {
    if (logBusy.exchange(1, std::memory_order_acquire) != 0) {
        return;
    }
    try {
        writeRecord(code, address, component);
    } catch (...) {
        // Out of memory while building the path: the record is dropped, the guard goes on.
    }
    logBusy.store(0, std::memory_order_release);
}

} // namespace vantor::shield
