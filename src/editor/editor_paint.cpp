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

} // namespace

void EditorSurfaces::release() {
    elements.release();
    knobBodies.clear();
    frameBuffer.release();
    staticLayer.release();
    text.clear();
}

bool composeFrame(EditorSurfaces& surfaces, const EditorScene& scene, int width, int height) {
    if (width <= 0 || height <= 0) {
        return false;
    }
    if (!matches(surfaces.frameBuffer, width, height)) {
        surfaces.frameBuffer.release();
        if (!surfaces.frameBuffer.create(width, height)) {
            return false;
        }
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
    }
    surfaces.frameBuffer.copyFrom(surfaces.staticLayer);
    platform::Canvas canvas(surfaces.frameBuffer, surfaces.text);
    canvas.setScale(scale.x, scale.y);
    ElementPainter painter(canvas, surfaces.elements, surfaces.text, scale.x, scale.y);
    drawDynamicContent(painter, scene, surfaces.knobBodies);
    return true;
}

} // namespace vantor::editor
