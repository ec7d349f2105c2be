#pragma once

#include "home/temporary_config_home.h"
#include "plugin/vst2_instance.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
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

// Each test gets its own per-user folder: tests run in parallel and the crash vault is one file
// per user.
class InstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(configHome.path().empty());
        hostReports().clear();
        instance = std::make_unique<Vst2Instance>(&recordingHost);
    }
    void TearDown() override { instance.reset(); }

    test::TemporaryConfigHome configHome; // outlives the instance
    std::unique_ptr<Vst2Instance> instance;
};

} // namespace vantor::test
