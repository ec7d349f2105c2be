// The module sizes its editor by "[Editor] Scale=" in settings.ini: effEditGetRect, asked
// before the editor opens as hosts do, answers at the scale, and the window opens at that size.
#include "home/temporary_config_home.h"
#include "window_fixture.h"

#include <filesystem>
#include <fstream>

namespace vantor::test {
namespace {

struct ScaleCase {
    const char* setting;
    int width;
    int height;
};

class EditorScale : public EditorWindowFixture, public ::testing::WithParamInterface<ScaleCase> {
protected:
    EditorScale() : EditorWindowFixture(VANTOR_PLUGIN_MODULE) {}

    TemporaryConfigHome configHome;
};

TEST_P(EditorScale, TheRectAskedBeforeOpeningAndTheWindowFollowTheSetting) {
    const ScaleCase& c = GetParam();
    const std::filesystem::path folder = configHome.path() / "VantorAudio";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "settings.ini") << "[Editor]\nScale=" << c.setting << "\n";

    const vst2::ERect rect = module.editorRect();
    EXPECT_EQ(rect.top, 0);
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.right, c.width);
    EXPECT_EQ(rect.bottom, c.height);
    const xcb_window_t editor = openEditor();
    ASSERT_NE(editor, 0u);
    const WindowGeometry geometry = host.geometryOf(editor);
    EXPECT_EQ(geometry.width, c.width);
    EXPECT_EQ(geometry.height, c.height);
    module.dispatch(vst2::effEditClose);
}

constexpr ScaleCase kScales[] = {
    {"1", 1200, 740}, {"1.5", 1800, 1110}, {"2", 2400, 1480}, {"9", 3600, 2220}};
std::string widthName(const ::testing::TestParamInfo<ScaleCase>& scale) {
    return "Width" + std::to_string(scale.param.width);
}
INSTANTIATE_TEST_SUITE_P(Settings, EditorScale, ::testing::ValuesIn(kScales), widthName);

} // namespace
} // namespace vantor::test
