#pragma once
// The retained images of the live frame, one slot per element or group that changes only with
// parameters and editor state. A fixed set: redrawing an element reuses its slot, so the images
// never grow in number. They belong to the editor's surfaces and go with them, and with every
// change of the window size.

#include "editor/layout.h"
#include "editor/retained_image.h"
#include "model/parameter_ids.h"

#include <array>

namespace vantor::editor {

inline constexpr int kCrossoverHandles = 3; // X1, X2, X3: a handle and a readout each

struct RetainedElements {
    RetainedImage headerControls;
    std::array<RetainedImage, kCrossoverHandles> crossoverHandles;
    RetainedImage bandTabs;
    RetainedImage transferCurve;
    RetainedImage selectionOutline;
    std::array<RetainedImage, model::kBandCount> stripControls;
    std::array<RetainedImage, kKnobCount> knobs;
    std::array<RetainedImage, kCrossoverHandles> crossoverReadouts;
    RetainedImage fixedStatusLines;
    RetainedImage presetBrowser;

    void release();
    int heldCount() const; // images currently held
};

} // namespace vantor::editor
