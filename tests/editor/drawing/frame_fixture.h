#pragma once
// A scene with the factory programs and silent analysis data, composed without a window, and
// colour probes that allow for anti-aliasing. A failing probe leaves the frame as a PNG in the
// test's temporary folder and prints its path.

#include "editor/editor_paint.h"
#include "editor/layout.h"
#include "state/factory_presets.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vantor::editor::testing {

using platform::Argb;

inline uint32_t channel(Argb c, int shift) {
    return (c >> shift) & 0xFFu;
}

// `src` (straight alpha) drawn over the opaque `dst` with the given coverage.
inline Argb over(Argb dst, Argb src, double coverage = 1.0) {
    const double a = channel(src, 24) / 255.0 * coverage;
    Argb out = 0xFF000000u;
    for (int shift = 0; shift <= 16; shift += 8) {
        const double v = channel(src, shift) * a + channel(dst, shift) * (1.0 - a);
        out |= static_cast<Argb>(v + 0.5) << shift;
    }
    return out;
}

// Linear interpolation between two opaque colours.
inline Argb mix(Argb a, Argb b, double t) {
    Argb out = 0xFF000000u;
    for (int shift = 0; shift <= 16; shift += 8) {
        const double v = channel(a, shift) + (channel(b, shift) - double(channel(a, shift))) * t;
        out |= static_cast<Argb>(v + 0.5) << shift;
    }
    return out;
}

// Largest difference of one colour channel (alpha included).
inline int colourDistance(Argb a, Argb b) {
    int worst = 0;
    for (int shift = 0; shift <= 24; shift += 8) {
        const int d = static_cast<int>(channel(a, shift)) - static_cast<int>(channel(b, shift));
        worst = std::max(worst, d < 0 ? -d : d);
    }
    return worst;
}

std::string hex(Argb c);

class FrameTest : public ::testing::Test {
protected:
    FrameTest();

    // Composes the scene at the given size; the frame stays in surfaces.frameBuffer.
    void compose(int width = kEditorUnitsWidth, int height = kEditorUnitsHeight);
    Argb pixel(int x, int y) const { return surfaces.frameBuffer.pixel(x, y); }
    Argb staticPixel(int x, int y) const { return surfaces.staticLayer.pixel(x, y); }

    // Expects the frame pixel within `tolerance` of `expected` per channel.
    ::testing::AssertionResult near(int x, int y, Argb expected, int tolerance = 3) const;
    // Writes the frame as a PNG under the test's temporary folder and returns its path.
    std::string savePng(const std::string& name) const;

    void setBandMeter(int band, float value) { analysis.bandMeter[size_t(band)].store(value); }
    void setParameter(int id, float value) { scene.parameters[size_t(id)] = value; }

    std::vector<state::FactoryPreset> programs = state::buildProgramTable();
    dsp::AnalysisData analysis;
    EditorScene scene;
    EditorSurfaces surfaces;
};

} // namespace vantor::editor::testing
