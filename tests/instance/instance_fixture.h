#pragma once

#include "plugin/plugin_instance.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace vantor::test {

struct Report {
    int32_t index;
    float value;
};

inline std::vector<Report>& hostReports() {
    static std::vector<Report> reports;
    return reports;
}

inline intptr_t recordingHost(vst2::AEffect*, int32_t opcode, int32_t index, intptr_t, void*,
                              float opt) {
    if (opcode == vst2::audioMasterAutomate) {
        hostReports().push_back({index, opt});
    }
    return 0;
}

class InstanceTest : public ::testing::Test {
protected:
    void SetUp() override { hostReports().clear(); }

    std::unique_ptr<PluginInstance> instance = std::make_unique<PluginInstance>(&recordingHost);
};

} // namespace vantor::test
