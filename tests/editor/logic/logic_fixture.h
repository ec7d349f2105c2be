#pragma once
// An in-process instance whose host records every callback, with a per-user folder of its own
// (tests run in parallel and the crash vault is one file per user). No window is opened: the
// window calls of the editor do nothing.

#include "editor/editor_input.h"
#include "editor/layout.h"
#include "editor/program_choice.h"
#include "home/temporary_config_home.h"
#include "plugin/vst2_instance.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace vantor::test {

struct HostCall {
    int32_t opcode;
    int32_t index;
    intptr_t value;
    float opt;
};

inline std::vector<HostCall>& hostCalls() {
    static std::vector<HostCall> calls;
    return calls;
}

// The audioMasterAutomate calls among them.
inline std::vector<HostCall>& automationReports() {
    static std::vector<HostCall> reports;
    return reports;
}

inline intptr_t recordingHost(vst2::AEffect*, int32_t opcode, int32_t index, intptr_t value, void*,
                              float opt) {
    hostCalls().push_back({opcode, index, value, opt});
    if (opcode == vst2::audioMasterAutomate) {
        automationReports().push_back({opcode, index, value, opt});
    }
    return 0;
}

class EditorLogicTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(configHome.path().empty());
        instance = std::make_unique<Vst2Instance>(&recordingHost);
        forget();
    }
    void TearDown() override { instance.reset(); }

    // Starts a step with no host calls and no repaint asked for.
    void forget() {
        hostCalls().clear();
        automationReports().clear();
        instance->editor().repaintPending = false;
    }

    static std::vector<HostCall>& automation() { return automationReports(); }

    float value(int parameter) const { return instance->getParameter(parameter); }

    // Centre of knob `order` as an integer point.
    static int knobX(int order) {
        return static_cast<int>(editor::knobTable()[static_cast<size_t>(order)].cx);
    }
    static int knobY(int order) {
        return static_cast<int>(editor::knobTable()[static_cast<size_t>(order)].cy);
    }
    static int centreX(const editor::IntRect& r) { return (r.left + r.right) / 2; }
    static int centreY(const editor::IntRect& r) { return (r.top + r.bottom) / 2; }
    void pressCentre(const editor::IntRect& r) {
        editor::leftPress(instance->editor(), centreX(r), centreY(r));
    }

    test::TemporaryConfigHome configHome; // outlives the instance
    std::unique_ptr<Vst2Instance> instance;
};

} // namespace vantor::test
