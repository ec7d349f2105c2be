#include "editor/editor_paint.h"

#include "editor/layout.h"

namespace vantor::editor {

namespace {

void setMapping(platform::Canvas& canvas, const UnitMapping& mapping) {
    canvas.setTransform(mapping.scaleX, mapping.scaleY, mapping.offset, mapping.offset);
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
    const UnitMapping mapping = unitMapping(width, height, liveScene.displayScale);
    // Knob bodies are rendered at the display scale, so they land pixel for pixel, never
    // enlarged.
    surfaces.knobBodies.setDensity(liveScene.displayScale);
    if (!matches(surfaces.staticLayer, width, height) || mapping != surfaces.mapping) {
        surfaces.staticLayer.release();
        surfaces.elements.release();
        surfaces.mapping = mapping;
        if (!surfaces.staticLayer.create(width, height)) {
            return false;
        }
        platform::Canvas canvas(surfaces.staticLayer, surfaces.text);
        setMapping(canvas, mapping);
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
        setMapping(canvas, mapping);
        ElementPainter survey(canvas, surfaces.elements, surfaces.text, mapping);
        survey.surveyInto(surfaces.ledger);
        surfaces.ledger.beginFrame();
        drawDynamicContent(survey, scene, surfaces.knobBodies);
        surfaces.ledger.endFrame(surfaces.damage, fresh);
    }
    const bool whole = surfaces.damage.wholeFrame();
    for (const platform::PixelRect& area : surfaces.damage.rects()) {
        surfaces.frameBuffer.copyAreaFrom(surfaces.staticLayer, area);
        platform::Canvas canvas(surfaces.frameBuffer, surfaces.text);
        setMapping(canvas, mapping);
        canvas.confineTo(area);
        ElementPainter painter(canvas, surfaces.elements, surfaces.text, mapping);
        if (!whole) {
            painter.limitTo(area);
        }
        drawDynamicContent(painter, scene, surfaces.knobBodies);
    }
    return true;
}

} // namespace vantor::editor
