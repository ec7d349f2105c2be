#include "update/update_badge.h"

#include "dialogs/house_style.h"
#include "model/product_identity.h"
#include "update/update_client.h"

#include <cstdio>

namespace vantor::update {

namespace {

struct BadgeLook {
    platform::Argb fill;
    platform::Argb outline;
    float outlineWidth;
    platform::Argb dot;
    platform::Argb text;
};

BadgeLook badgeLook(UpdateState state, bool hovered) {
    switch (state) {
    case UpdateState::UpdateAvailable:
        return {hovered ? 0xFF2A1E0Eu : 0xFF1C140Au, 0xFFEAB308, 1.4f, 0xFFEAB308, 0xFFFAD660};
    case UpdateState::UpToDate:
        return {hovered ? 0xFF101E1Au : 0xFF0B1412u, 0xFF2DB987, 1.0f, 0xFF2DB987, 0xFFB4E4CE};
    case UpdateState::Idle:
    case UpdateState::CheckFailed:
    case UpdateState::Checking:
    default:
        return {hovered ? 0xFF161D28u : 0xFF0D1118u, hovered ? 0xFF44C6F8u : 0xFF242E3Eu, 1.0f,
                0xFF6EC3E4, hovered ? 0xFFECF0F5u : 0xFFC4D0E0u};
    }
}

struct BadgeText {
    char text[32];
};

BadgeText badgeText(UpdateState state, std::string_view installedVersion) {
    BadgeText out{};
    if (state == UpdateState::UpdateAvailable) {
        std::snprintf(out.text, sizeof out.text, "UPDATE AVAIL");
    } else if (state == UpdateState::Checking) {
        std::snprintf(out.text, sizeof out.text, "%s", kBadgeCheckingText);
    } else if (!installedVersion.empty()) {
        std::snprintf(out.text, sizeof out.text, "v%.*s", static_cast<int>(installedVersion.size()),
                      installedVersion.data());
    } else if (state == UpdateState::UpToDate) {
        // Without a known installation only "up to date" can still name a version: this one's.
        std::snprintf(out.text, sizeof out.text, "v%s", model::kVersionText);
    } else {
        std::snprintf(out.text, sizeof out.text, "UPDATE");
    }
    return out;
}

} // namespace

void drawUpdateBadge(platform::Canvas& canvas, float x, float y, float w, float h,
                     UpdateState state, std::string_view installedVersion, bool hovered) {
    const BadgeLook look = badgeLook(state, hovered);
    canvas.fillRect(x, y, w, h, platform::Brush::solid(look.fill));
    canvas.drawLine(x + 1, y + 1, x + w - 1, y + 1, platform::Pen::solid(0x18D2E6FF, 1.0f));
    canvas.strokeRect(x, y, w, h, platform::Pen::solid(look.outline, look.outlineWidth));

    // A narrow badge has no room for the dot; its text then uses the whole width.
    constexpr float kDotMinWidth = 56;
    float textOffset = 0;
    if (w >= kDotMinWidth) {
        constexpr float kDot = 5;
        canvas.fillEllipse(x + 7, y + (h - kDot) * 0.5f, kDot, kDot,
                           platform::Brush::solid(look.dot));
        textOffset = 11;
    }
    float textWidth = w - textOffset - 2;
    if (textWidth <= 10) {
        textWidth = 10;
    }
    const BadgeText label = badgeText(state, installedVersion);
    const char* text = label.text;
    // One line, never "UPDATE AVAIL" broken in two.
    const platform::FontSpec font = platform::fontFittingWidth(
        canvas, text, style::uiFont(h >= 24 ? 10.0f : 9.2f, true), textWidth);
    constexpr platform::TextFormat kCentred{platform::TextAlign::Centre,
                                            platform::TextAlign::Centre,
                                            platform::TextTrim::Character, true};
    canvas.drawText(text, font, x + textOffset, y, textWidth, h, kCentred,
                    platform::Brush::solid(look.text));
}

} // namespace vantor::update
