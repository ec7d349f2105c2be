#pragma once
// Everything one frame of the editor shows, gathered from the instance before drawing, so the
// drawing code reads plain values and never the instance itself.

#include "dsp/analysis/analysis_data.h"
#include "editor/interaction_state.h"
#include "model/product_identity.h"
#include "state/factory_preset.h"
#include "state/program_navigation.h"
#include "state/value_entry.h"
#include "update/update_state.h"

#include <array>
#include <string_view>
#include <vector>

namespace vantor::editor {

struct EditorScene {
    std::array<float, model::kParameterCount> parameters{};
    const std::vector<state::FactoryPreset>* programs = nullptr; // never null while drawing
    int currentProgram = 0;
    const dsp::AnalysisData* analysis = nullptr; // never null while drawing
    float sampleRate = 44100.0f;
    // The display scale s: where unit squares fall on pixels, how sharp the knob bodies are
    // rendered, and the choice the scale menu marks.
    float displayScale = 1.0f;

    int selectedBand = 0;
    InteractionState interaction;
    state::BrowserState browser;
    state::ValueEntry valueEntry;
    bool restoreAvailable = false;
    bool bypassed = false;
    bool shieldTripped = false;

    update::UpdateState updateState = update::UpdateState::Idle;
    std::string_view installedVersion = model::kVersionText;
};

} // namespace vantor::editor
