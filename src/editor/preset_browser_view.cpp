#include "editor/preset_browser_view.h"

#include "editor/draw_primitives.h"
#include "editor/layout.h"
#include "editor/theme.h"
#include "model/engine_list.h"
#include "model/parameter_mapping.h"
#include "state/factory_presets.h"
#include "state/program_navigation.h"

#include <algorithm>
#include <cstdio>

namespace vantor::editor {

using platform::Brush;
using platform::Pen;

namespace {

constexpr platform::Argb kDivider = 0x37D44A60;

int clampCategory(int category) {
    return std::clamp(category, 0, state::kCategoryCount - 1);
}

bool validProgram(const std::vector<state::FactoryPreset>& programs, int index) {
    return index >= 0 && index < static_cast<int>(programs.size());
}

struct SummaryText {
    char text[48];
};

// The four band engines of a stored program as short tags, "TAPE · TUBE · CLIP · FOLD".
SummaryText engineSummary(const state::FactoryPreset& program) {
    std::string_view tags[model::kBandCount];
    for (int k = 0; k < model::kBandCount; ++k) {
        const float v =
            program.values[static_cast<size_t>(model::bandParameter(k, model::kSlotTyp))];
        tags[k] = model::kEngines[static_cast<size_t>(model::engineIndex(v, model::kEngineCount))]
                      .shortName;
    }
    SummaryText out{};
    std::snprintf(out.text, sizeof out.text, "%.*s · %.*s · %.*s · %.*s",
                  static_cast<int>(tags[0].size()), tags[0].data(),
                  static_cast<int>(tags[1].size()), tags[1].data(),
                  static_cast<int>(tags[2].size()), tags[2].data(),
                  static_cast<int>(tags[3].size()), tags[3].data());
    return out;
}

// A program row where its hit bounds lie (layout.h): name on the left, engines on the right.
void drawRow(platform::Canvas& canvas, const state::FactoryPreset& program, const IntRect& row,
             bool current, bool hovered) {
    const auto left = static_cast<float>(row.left);
    const auto y = static_cast<float>(row.top);
    const auto height = static_cast<float>(row.height());
    const Brush fill = Brush::solid(current ? 0x44EE243E : hovered ? 0x28EE243E : 0xEB141218);
    const Pen outline = current   ? Pen::solid(0xEBFF546A, 1.25f)
                        : hovered ? Pen::solid(0xAFEE425C, 1.0f)
                                  : Pen::solid(0x41842C3E, 1.0f);
    fillRoundedRect(canvas, left, y, static_cast<float>(row.width()), height, 4.5f, &fill,
                    &outline);
    canvas.drawText(program.name, theme::uiFont(10.5f, current), left + 10, y, 204, height,
                    theme::kLeftLine,
                    Brush::solid(current || hovered ? theme::kTextPrimary : theme::kTextSecondary));
    canvas.drawText(engineSummary(program).text, theme::monoFont(8.6f, true), left + 216, y, 178,
                    height, theme::kRightLine,
                    Brush::solid(current ? theme::kLightOrange : theme::kTextMuted));
}

} // namespace

BrowserHeading browserHeadingText(const std::vector<state::FactoryPreset>& programs, int category) {
    const int listed = clampCategory(category);
    const auto count = std::count_if(
        programs.begin(), programs.end(),
        [listed](const state::FactoryPreset& program) { return program.category == listed; });
    const std::string_view label = state::categoryName(listed);
    BrowserHeading out{};
    std::snprintf(out.text, sizeof out.text, "%.*s  ·  %d STUDIO PRESETS",
                  static_cast<int>(label.size()), label.data(), static_cast<int>(count));
    return out;
}

namespace {

int notedProgram(const std::vector<state::FactoryPreset>& programs, const EditorScene& scene) {
    return validProgram(programs, scene.browser.hoverRow)
               ? scene.browser.hoverRow
               : std::clamp(scene.currentProgram, 0, static_cast<int>(programs.size()) - 1);
}

void drawBrowser(platform::Canvas& canvas, const EditorScene& scene) {
    const std::vector<state::FactoryPreset>& programs = *scene.programs;
    const RectF panel = kBrowserPanel;
    const Brush shadow = Brush::solid(0x96040306);
    fillRoundedRect(canvas, panel.x + 4, panel.y + 6, panel.w, panel.h, 9, &shadow, nullptr);
    const Brush fill = Brush::solid(0xFA0E0D12);
    const Pen outline = Pen::solid(0xE1EE243E, 1.35f);
    fillRoundedRect(canvas, panel.x, panel.y, panel.w, panel.h, 8, &fill, &outline);

    const int current = scene.currentProgram;
    const bool currentValid = validProgram(programs, current);
    const int listed = clampCategory(scene.browser.category);
    const int currentCategory =
        currentValid ? clampCategory(programs[static_cast<size_t>(current)].category) : 0;

    const platform::FontSpec heading = theme::uiFont(8.8f, true);
    canvas.drawText("CATEGORY", heading, 238, 56, 148, 16, theme::kLeftLine,
                    Brush::solid(theme::kTextSecondary));
    canvas.drawText(browserHeadingText(programs, listed).text, heading, 410, 56, 404, 16,
                    theme::kLeftLine, Brush::solid(theme::kSalmon));

    const Pen divider = Pen::solid(kDivider, 1.0f);
    canvas.drawLine(236, 77, 816, 77, divider);
    canvas.drawLine(398, 81, 398, 386, divider);

    for (int i = 0; i < state::kCategoryCount; ++i) {
        // The current program's category, when another is listed, shows in the hover look.
        const bool marked = i == currentCategory && i != listed;
        const IntRect button = browserCategoryBounds(i);
        drawButton(canvas, static_cast<float>(button.left), static_cast<float>(button.top),
                   static_cast<float>(button.width()), static_cast<float>(button.height()),
                   state::categoryName(i), i == listed, marked, marked, 9, 4.5f);
    }

    for (int row = 0; row < state::kBrowserRowCount; ++row) {
        const int index = state::browserProgramAtRow(programs, listed, row);
        if (index < 0) {
            break;
        }
        drawRow(canvas, programs[static_cast<size_t>(index)], browserRowBounds(row),
                index == current, index == scene.browser.hoverRow);
    }

    canvas.drawLine(236, 388, 816, 388, divider);

    const int noted = notedProgram(programs, scene);
    canvas.drawText("ENGINEER'S NOTE", heading, 238, 394, 130, 16, theme::kLeftLine,
                    Brush::solid(theme::kLightOrange));
    canvas.drawText(programs[static_cast<size_t>(noted)].note, theme::uiFont(9.6f), 238, 413, 576,
                    34, theme::kNote, Brush::solid(theme::kTextPrimary));
}

} // namespace

void drawPresetBrowser(ElementPainter& painter, const EditorScene& scene) {
    if (!scene.browser.open || scene.programs == nullptr || scene.programs->empty()) {
        return;
    }
    const std::vector<state::FactoryPreset>& programs = *scene.programs;
    const int current = scene.currentProgram;
    const int listed = clampCategory(scene.browser.category);
    ElementKey& key = painter.nextKey();
    key.add(listed).add(current).add(scene.browser.hoverRow);
    key.add(validProgram(programs, current) ? programs[static_cast<size_t>(current)].category : 0);
    key.add(browserHeadingText(programs, listed).text);
    for (int row = 0; row < state::kBrowserRowCount; ++row) {
        const int index = state::browserProgramAtRow(programs, listed, row);
        if (index < 0) {
            break;
        }
        const state::FactoryPreset& program = programs[static_cast<size_t>(index)];
        key.add(index).add(std::string_view(program.name)).add(engineSummary(program).text);
    }
    const state::FactoryPreset& noted =
        programs[static_cast<size_t>(notedProgram(programs, scene))];
    key.add(std::string_view(noted.note));
    // The panel with its outline and the shadow offset below and to the right.
    const RectF panel = kBrowserPanel;
    const RectF bounds{panel.x - 2, panel.y - 2, panel.w + 8, panel.h + 10};
    painter.element(painter.images().presetBrowser, bounds,
                    [&scene](platform::Canvas& canvas) { drawBrowser(canvas, scene); });
}

} // namespace vantor::editor
