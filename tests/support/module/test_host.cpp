#include "module/test_host.h"

#include <mutex>

namespace vantor::test {

namespace {

constexpr intptr_t kHostVstVersion = 2400;

// Reports may come from more than one instance's thread in a stress run; the appends at least
// must not interleave.
std::mutex& recordLock() {
    static std::mutex lock;
    return lock;
}

} // namespace

int HostReports::automationOf(int32_t index) const {
    int count = 0;
    for (const Automation& report : automation) {
        count += report.index == index ? 1 : 0;
    }
    return count;
}

HostReports& hostReports() {
    static HostReports reports;
    return reports;
}

intptr_t testHost(vst2::AEffect*, int32_t opcode, int32_t index, intptr_t value, void*, float opt) {
    switch (opcode) {
    case vst2::audioMasterVersion:
        return kHostVstVersion;
    case vst2::audioMasterAutomate: {
        const std::lock_guard<std::mutex> guard(recordLock());
        hostReports().automation.push_back({index, opt});
        return 0;
    }
    case vst2::audioMasterSizeWindow: {
        const std::lock_guard<std::mutex> guard(recordLock());
        hostReports().sizeRequests.push_back({index, value});
        return 1;
    }
    case vst2::audioMasterUpdateDisplay: {
        const std::lock_guard<std::mutex> guard(recordLock());
        hostReports().displayUpdates.push_back(hostReports().automation.size());
        return 0;
    }
    case vst2::audioMasterIdle:
        return 1;
    default:
        return 0;
    }
}

} // namespace vantor::test
