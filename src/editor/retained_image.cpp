#include "editor/retained_image.h"

#include <cstring>

namespace vantor::editor {

namespace {

template <typename T> void appendBits(std::string& bytes, const T& value) {
    char raw[sizeof(T)];
    std::memcpy(raw, &value, sizeof(T));
    bytes.append(raw, sizeof(T));
}

} // namespace

ElementKey& ElementKey::add(float value) {
    appendBits(bytes, value);
    return *this;
}

ElementKey& ElementKey::add(int value) {
    appendBits(bytes, value);
    return *this;
}

ElementKey& ElementKey::add(bool value) {
    bytes.push_back(value ? '\1' : '\0');
    return *this;
}

ElementKey& ElementKey::add(std::string_view text) {
    add(static_cast<int>(text.size()));
    bytes.append(text);
    return *this;
}

RetainedImage::Readiness RetainedImage::prepare(const ElementKey& key, const PixelRect& area) {
    if (area.w <= 0 || area.h <= 0) {
        return Readiness::Unavailable;
    }
    if (current && shownArea == area && shownKey == key) {
        return Readiness::Current;
    }
    current = false;
    if (image.width() == area.w && image.height() == area.h) {
        image.clear();
    } else if (!image.create(area.w, area.h)) {
        return Readiness::Unavailable;
    }
    shownKey = key;
    shownArea = area;
    current = true;
    return Readiness::NeedsDrawing;
}

void RetainedImage::drawInto(platform::Canvas& frame) const {
    if (current) {
        frame.drawSurfaceAtPixel(image, shownArea.x, shownArea.y);
    }
}

void RetainedImage::release() {
    image.release();
    shownKey.clear();
    shownArea = {};
    current = false;
}

} // namespace vantor::editor
