#include "bundle_descriptions.h"
#include "lv2/lv2_uris.h"
#include "state/display_value.h"
#include "state/factory_presets.h"
#include "state/parameter_table.h"
#include "state/state_chunk.h"
#include "turtle_text.h"

#include <cstddef>
#include <vector>

namespace vantor::lv2::describe {

namespace {

// The port values a host sets, plus the state chunk, which carries the program index and
// restores the program's normalized values exactly even where a port value cannot.
std::string preset(int index, const state::FactoryPreset& program) {
    std::string text = "<";
    text += presetUri(index);
    text += ">\n    a pset:Preset ;\n    lv2:appliesTo <";
    text += kPluginUri;
    text += "> ;\n    rdfs:label " + turtleString(program.name);
    text += " ;\n    rdfs:comment " + turtleString(program.note) + " ;\n    lv2:port\n";
    for (int id = 0; id < model::kParameterCount; ++id) {
        const float value = program.values[static_cast<std::size_t>(id)];
        text += "        [ lv2:symbol " + turtleString(state::parameterShortName(id)) +
                " ; pset:value " + turtleNumber(state::exactDisplayValue(id, value)) + " ]";
        text += id + 1 < model::kParameterCount ? " ,\n" : " ;\n";
    }
    text += "    state:state [\n        <" + std::string(kStateChunkUri) + "> " +
            turtleString(state::buildStateChunk(index, program.values)) + "\n    ] .\n";
    return text;
}

} // namespace

std::string presetsDescription() {
    std::string text = turtlePrefixes();
    const std::vector<state::FactoryPreset> programs = state::buildProgramTable();
    for (std::size_t index = 0; index < programs.size(); ++index) {
        text += '\n';
        text += preset(static_cast<int>(index), programs[index]);
    }
    return text;
}

} // namespace vantor::lv2::describe
