/*
 * Binds a scene to the fixture's own program table and analysis data and renders it into surfaces
 * that the probes read. A test changes the scene or the analysis, composes, and only then probes,
 * since a probe sees the last composed frame. A probe that misses saves that frame and puts its
 * path in the failure message.
 */
#include "frame_fixture.h"

#include <cstdio>
#include <filesystem>

namespace vantor::editor::testing {

std::string hex(Argb c) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", c);
    return text;
}

FrameTest::FrameTest() {
    scene.programs = &programs;
    scene.analysis = &analysis;
    scene.currentProgram = 0;
    scene.parameters = programs.front().values;
}

void FrameTest::compose(int width, int height) {
    // A failed assertion here leaves only this helper; the calling test runs on.
    ASSERT_TRUE(composeFrame(surfaces, scene, width, height));
}

std::string FrameTest::savePng(const std::string& name) const {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string file = std::string(info->test_suite_name()) + "_" + info->name() + "_" + name;
    // Parameterised tests have slashes in their names, which would otherwise be read as folders.
    for (char& c : file) {
        if (c == '/') {
            c = '_';
        }
    }
    const std::filesystem::path path =
        std::filesystem::path(::testing::TempDir()) / (file + ".png");
    surfaces.frameBuffer.writePng(path.string().c_str());
    return path.string();
}

::testing::AssertionResult FrameTest::near(int x, int y, Argb expected, int tolerance) const {
    const Argb actual = pixel(x, y);
    if (colourDistance(actual, expected) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "pixel (" << x << ", " << y << ") is " << hex(actual) << ", expected "
           << hex(expected) << " within " << tolerance << "; frame: " << savePng("frame");
}

} // namespace vantor::editor::testing
