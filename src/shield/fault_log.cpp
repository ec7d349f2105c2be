#include "shield/fault_log.h"

#include "platform/file_io.h"
#include "platform/local_time.h"
#include "platform/thread_identity.h"
#include "platform/user_folders.h"
#include "shield/fault_record.h"
#include "shield/host_shield.h"

#include <atomic>
#include <cstring>
#include <string_view>

namespace vantor::shield {

namespace {

// Process-wide, so that faults of several instances (or threads) never interleave records.
// A fault that finds it held is not logged; its entry still returns the fault result.
std::atomic<int> logBusy{0};

// The record is written right after the fault, on the faulting thread. When the fault hit
// inside the C library's allocator (the usual face of heap corruption), that thread still holds
// the allocator's lock, and its first allocation would wait for it forever. So nothing from
// here on allocates: the paths are built in these buffers, used only while logBusy is held.
char userFolderPath[platform::kPathCapacity];
char reportFolderPath[platform::kPathCapacity];
char logFilePath[platform::kPathCapacity];

// Builds the three paths and creates the folders on the way; false when there is no per-user
// folder or a path would not fit.
bool prepareLogPath() noexcept {
    userFolderPath[0] = '\0';
    reportFolderPath[0] = '\0';
    logFilePath[0] = '\0';
    if (!platform::userDataFolderInto(userFolderPath, sizeof userFolderPath)) {
        return false;
    }
    // The base may not exist yet on a fresh account; creation errors show up at the open.
    platform::createFolderAt(userFolderPath);
    std::strcpy(reportFolderPath, userFolderPath);
    if (!platform::appendPathPart(reportFolderPath, sizeof reportFolderPath,
                                  platform::kMakerFolderName)) {
        return false;
    }
    platform::createFolderAt(reportFolderPath);
    if (!platform::appendPathPart(reportFolderPath, sizeof reportFolderPath, kFaultReportFolder)) {
        return false;
    }
    platform::createFolderAt(reportFolderPath);
    std::strcpy(logFilePath, reportFolderPath);
    return platform::appendPathPart(logFilePath, sizeof logFilePath, kFaultLogFileName);
}

void writeRecord(uint32_t code, const void* address, const char* component) noexcept {
    if (!prepareLogPath()) {
        return;
    }
    char localTime[kFaultTimeCapacity];
    platform::formatLocalTimeNow(localTime, sizeof localTime, kFaultTimeFormat);
    char record[kFaultRecordCapacity];
    const std::size_t length = formatFaultRecord(
        record, sizeof record, {localTime, component, code, address, platform::currentThreadId()});
    // One append per record keeps records whole even when two processes log at once.
    platform::appendToFileAt(logFilePath, std::string_view(record, length));
}

} // namespace

std::string faultLogPath() {
    const std::string maker = platform::makerFolderPath();
    if (maker.empty()) {
        return {};
    }
    return platform::joinPath(platform::joinPath(maker, kFaultReportFolder), kFaultLogFileName);
}

void logShieldFault(unsigned code, const void* address, const char* component) noexcept {
    if (logBusy.exchange(1, std::memory_order_acquire) != 0) {
        return;
    }
    writeRecord(code, address, component);
    logBusy.store(0, std::memory_order_release);
}

} // namespace vantor::shield
