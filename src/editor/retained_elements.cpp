#include "editor/retained_elements.h"

namespace vantor::editor {

namespace {

template <typename Visit> void forEachImage(RetainedElements& elements, Visit&& visit) {
    visit(elements.headerControls);
    for (RetainedImage& image : elements.crossoverHandles) {
        visit(image);
    }
    visit(elements.bandTabs);
    visit(elements.transferCurve);
    visit(elements.selectionOutline);
    for (RetainedImage& image : elements.stripControls) {
        visit(image);
    }
    for (RetainedImage& image : elements.knobs) {
        visit(image);
    }
    for (RetainedImage& image : elements.crossoverReadouts) {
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
    forEachImage(const_cast<RetainedElements&>(*this),
                 [&held](const RetainedImage& image) { held += image.held() ? 1 : 0; });
    return held;
}

} // namespace vantor::editor
