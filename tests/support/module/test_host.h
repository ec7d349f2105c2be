#pragma once
// The host side of every test that loads the module: one host callback that answers as a
// VST 2.4 host does and records what the plug-in told it.
//
// The plug-in calls back without a host context, so the record is one for the whole process.
// Reports arrive on the thread that made the request (the dispatcher's or the editor's); read or
// clear the record while no such request runs.

#include "plugin/vst2_abi.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vantor::test {

struct HostReports {
    struct Automation {
        int32_t index;
        float value;
    };
    struct SizeRequest {
        int32_t width;
        intptr_t height;
    };
    std::vector<Automation> automation;
    std::vector<SizeRequest> sizeRequests;
    // One entry per audioMasterUpdateDisplay: how many automation reports had come before it.
    std::vector<std::size_t> displayUpdates;

    // Automation reports for one parameter.
    int automationOf(int32_t index) const;
};

HostReports& hostReports();

// audioMasterVersion: 2400; audioMasterAutomate: recorded, 0; audioMasterSizeWindow: recorded,
// 1 (the host resized); audioMasterUpdateDisplay: recorded, 0; audioMasterIdle: 1; anything else:
// 0 (not supported).
intptr_t testHost(vst2::AEffect* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr,
                  float opt);

} // namespace vantor::test
