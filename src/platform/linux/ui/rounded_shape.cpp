#include "platform/linux/ui/rounded_shape.h"

#include <algorithm>
#include <cmath>

namespace vantor::platform {

namespace {

// How far the outline stands in from the side on a row `fromEdge` rows from the top or bottom
// (measured at the row's centre), for a corner circle of `radius`.
int insetAt(int fromEdge, double radius) {
    const double dy = radius - (fromEdge + 0.5);
    if (dy <= 0.0) {
        return 0;
    }
    const double dx = std::sqrt(std::max(0.0, radius * radius - dy * dy));
    return static_cast<int>(std::lround(radius - dx));
}

} // namespace

std::vector<ShapeBand> roundedRectBands(int width, int height, int cornerEllipse) {
    std::vector<ShapeBand> bands;
    if (width <= 0 || height <= 0) {
        return bands;
    }
    const double radius = std::min({cornerEllipse / 2.0, width / 2.0, height / 2.0});
    const int cornerRows = static_cast<int>(std::ceil(radius));
    auto addBand = [&](int y, int rows, int inset) {
        bands.push_back({static_cast<int16_t>(inset), static_cast<int16_t>(y),
                         static_cast<uint16_t>(std::max(0, width - 2 * inset)),
                         static_cast<uint16_t>(rows)});
    };
    for (int row = 0; row < cornerRows; ++row) {
        addBand(row, 1, insetAt(row, radius));
    }
    if (height > 2 * cornerRows) {
        addBand(cornerRows, height - 2 * cornerRows, 0);
    }
    for (int row = std::max(cornerRows, height - cornerRows); row < height; ++row) {
        addBand(row, 1, insetAt(height - 1 - row, radius));
    }
    return bands;
}

} // namespace vantor::platform
