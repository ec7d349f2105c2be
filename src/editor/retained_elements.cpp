#include "editor/retained_elements.h"

namespace vantor::editor {

namespace {

// `Elements` is RetainedElements or its const form, so one list of the slots serves both.
template <typename Elements, typename Visit> void forEachImage(Elements& elements, Visit&& visit) {
    visit(elements.headerControls);
    for (auto& image : elements.crossoverHandles) {
        visit(image);
    }
    visit(elements.bandTabs);
    visit(elements.transferCurve);
    visit(elements.selectionOutline);
    for (auto& image : elements.stripControls) {
        visit(image);
    }
    for (auto& image : elements.knobs) {
        visit(image);
    }
    for (auto& image : elements.crossoverReadouts) {
        visit(image);
    }
    visit(elements.fixedStatusLines);
    visit(elements.presetBrowser);
}

} // namespace

void RetainedElements::release() {
    forEachImage(*this, [](RetainedImage& image) { image.release(); });
}

int RetainedElements::heldCount() const {
    int held = 0;
    forEachImage(*this, [&held](const RetainedImage& image) { held += image.held() ? 1 : 0; });
    return held;
}

} // namespace vantor::editor
