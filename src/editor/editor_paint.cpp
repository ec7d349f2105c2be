#include "editor/editor_paint.h"

#include "editor/layout.h"

namespace vantor::editor {

namespace {

// Device pixels per editor unit for a window of this size.
struct UnitScale {
    float x, y;
};

UnitScale unitScale(int width, int height) {
    return {static_cast<float>(width) / kEditorUnitsWidth,
            static_cast<float>(height) / kEditorUnitsHeight};
}

bool matches(const platform::Surface& surface, int width, int height) {
    return !surface.empty() && surface.width() == width && surface.height() == height;
}

void copyAnalysis(const dsp::AnalysisData& from, dsp::AnalysisData& to) {
    const auto copy = [](const std::atomic<float>& source, std::atomic<float>& target) {
        target.store(source.load(std::memory_order_relaxed), std::memory_order_relaxed);
    };
    copy(from.inMeterL, to.inMeterL);
    copy(from.inMeterR, to.inMeterR);
    copy(from.outMeterL, to.outMeterL);
    copy(from.outMeterR, to.outMeterR);
    for (size_t k = 0; k < from.bandMeter.size(); ++k) {
        copy(from.bandMeter[k], to.bandMeter[k]);
        copy(from.bandEffDrive[k], to.bandEffDrive[k]);
    }
    copy(from.matchGainDb, to.matchGainDb);
    to.scopeWriteIndex.store(from.scopeWriteIndex.load(std::memory_order_relaxed),
                             std::memory_order_relaxed);
    for (size_t m = 0; m < from.scopeIn.size(); ++m) {
        copy(from.scopeIn[m], to.scopeIn[m]);
        copy(from.scopeOut[m], to.scopeOut[m]);
    }
}

} // namespace

void EditorSurfaces::release() {
    ledger.forget();
    damage.reset(0, 0);
    elements.release();
    knobBodies.clear();
    frameBuffer.release();
    staticLayer.release();
    text.clear();
}

bool composeFrame(EditorSurfaces& surfaces, const EditorScene& liveScene, int width, int height) {
    if (width <= 0 || height <= 0) {
        return false;
    }
    bool fresh = false;
    if (!matches(surfaces.frameBuffer, width, height)) {
        surfaces.frameBuffer.release();
        if (!surfaces.frameBuffer.create(width, height)) {
            return false;
        }
        fresh = true;
    }
    const UnitScale scale = unitScale(width, height);
    if (!matches(surfaces.staticLayer, width, height)) {
        surfaces.staticLayer.release();
        surfaces.elements.release();
        if (!surfaces.staticLayer.create(width, height)) {
            return false;
        }
        platform::Canvas canvas(surfaces.staticLayer, surfaces.text);
        canvas.setScale(scale.x, scale.y);
        drawStaticContent(canvas);
        fresh = true;
    }
    EditorScene scene = liveScene;
    if (liveScene.analysis != nullptr) {
        copyAnalysis(*liveScene.analysis, surfaces.analysis);
        scene.analysis = &surfaces.analysis;
    }

    surfaces.damage.reset(width, height);
    {
        platform::Canvas canvas(surfaces.frameBuffer, surfaces.text);
        canvas.setScale(scale.x, scale.y);
        ElementPainter survey(canvas, surfaces.elements, surfaces.text, scale.x, scale.y);
        survey.surveyInto(surfaces.ledger);
        surfaces.ledger.beginFrame();
        drawDynamicContent(survey, scene, surfaces.knobBodies);
        surfaces.ledger.endFrame(surfaces.damage, fresh);
    }
    const bool whole = surfaces.damage.wholeFrame();
    for (const platform::PixelRect& area : surfaces.damage.rects()) {
        surfaces.frameBuffer.copyAreaFrom(surfaces.staticLayer, area);
        platform::Canvas canvas(surfaces.frameBuffer, surfaces.text);
        canvas.setScale(scale.x, scale.y);
        canvas.confineTo(area);
        ElementPainter painter(canvas, surfaces.elements, surfaces.text, scale.x, scale.y);
        if (!whole) {
            painter.limitTo(area);
        }
        drawDynamicContent(painter, scene, surfaces.knobBodies);
    }
    return true;
}

} // namespace vantor::editor
