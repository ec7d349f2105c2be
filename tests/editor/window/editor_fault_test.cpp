// A real fault inside the editor's event handling (the fault-point build of the module, armed
// at "WndProc") is logged under that name and the editor goes on handling input.

#include "home/temporary_config_home.h"
#include "shield/testing/fault_arming.h"
#include "window_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace vantor::test {
namespace {

constexpr int kWheelAway = 4;

class EditorFault : public EditorWindowFixture, public ::testing::WithParamInterface<int> {
protected:
    EditorFault() : EditorWindowFixture(VANTOR_FAULT_TEST_MODULE) {}

    void SetUp() override {
        ASSERT_FALSE(userFolder.path().empty());
        EditorWindowFixture::SetUp();
    }

    std::string faultLog() const {
        const std::filesystem::path path =
            userFolder.path() / "VantorAudio" / "CrashReports" / "host_shield_log.txt";
        std::error_code error;
        const auto size = std::filesystem::file_size(path, error);
        if (error) {
            return {};
        }
        std::string text(static_cast<std::size_t>(size), '\0');
        std::ifstream in(path, std::ios::binary);
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
        return text;
    }

    test::TemporaryConfigHome userFolder;
};

TEST_P(EditorFault, IsLoggedAsWndProcAndTheEditorKeepsWorking) {
    using ArmFault = void (*)(const char*, int);
    const auto armFault = module.symbol<ArmFault>("vantorArmFault");
    ASSERT_NE(armFault, nullptr);
    const xcb_window_t editor = openEditor();
    ASSERT_NE(editor, 0u);

    armFault("WndProc", GetParam());
    idleFor(100);
    EXPECT_NE(faultLog().find("  Component: WndProc\n"), std::string::npos) << faultLog();

    module.setParameter(kBandOneDrive, 0.5f);
    host.movePointer(editor, kDriveKnobX, kDriveKnobY);
    host.pressButton(kWheelAway);
    host.releaseButton(kWheelAway);
    idleFor(kSettleMs);
    EXPECT_NEAR(module.parameter(kBandOneDrive), 0.52f, 1e-4f);
    EXPECT_EQ(host.childrenOf(host.parent()), std::vector<xcb_window_t>{editor});
}

INSTANTIATE_TEST_SUITE_P(Kinds, EditorFault,
                         ::testing::Values(kVantorFaultNullWrite, kVantorFaultCppException));

} // namespace
} // namespace vantor::test
