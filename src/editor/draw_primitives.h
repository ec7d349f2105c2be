#pragma once
// The shapes every panel is built from: rounded rectangles, panels, wells, buttons, header dots,
// screws, vertical meters and the shield's reset button. Coordinates in editor units.

#include "platform/canvas.h"
#include "platform/geometry.h"

#include <string_view>

namespace vantor::editor {

// A rounded rectangle, filled and then outlined (either may be null). A corner diameter of half a
// unit or less gives the plain rectangle; one beyond the smaller side gives semicircular ends.
void fillRoundedRect(platform::Canvas& canvas, float x, float y, float w, float h, float radius,
                     const platform::Brush* fill, const platform::Pen* outline);

// Text whose layout rectangle is the point (x, y): starting there, or centred on it.
void drawTextAt(platform::Canvas& canvas, std::string_view text, const platform::FontSpec& font,
                float x, float y, platform::Argb colour);
void drawTextCentredOn(platform::Canvas& canvas, std::string_view text,
                       const platform::FontSpec& font, float x, float y, platform::Argb colour);

void drawPanel(platform::Canvas& canvas, float x, float y, float w, float h, std::string_view title,
               bool accent);

// The dark recessed well a plot or a meter sits in.
void fillWell(platform::Canvas& canvas, const platform::RectF& r, float radius);

// Hover only changes an inactive button; accent only changes an active one.
void drawButton(platform::Canvas& canvas, float x, float y, float w, float h, std::string_view text,
                bool active, bool accent, bool hover, float fontSize, float radius);

// A header dot at the layout's dot row and radius.
void drawHeaderDot(platform::Canvas& canvas, float cx, platform::Argb colour, bool dim, bool hover);

void drawScrew(platform::Canvas& canvas, float cx, float cy);

// A 12 x 132 meter with its foot at y 237; level 0..1 of the full height.
void drawVerticalMeter(platform::Canvas& canvas, float x, float level);

void drawResetButton(platform::Canvas& canvas, float x, float y, float w, float h, float fontSize,
                     float radius);

} // namespace vantor::editor
