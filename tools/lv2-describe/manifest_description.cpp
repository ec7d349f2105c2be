#include "bundle_descriptions.h"
#include "lv2/lv2_uris.h"
#include "state/factory_table.h"
#include "turtle_text.h"

namespace vantor::lv2::describe {

std::string manifestDescription(std::string_view binaryFileName) {
    std::string text = turtlePrefixes();
    text += "<" + std::string(kPluginUri) + ">\n    a lv2:Plugin ;\n    lv2:binary <" +
            std::string(binaryFileName) + "> ;\n    rdfs:seeAlso <" + kPluginDescriptionFile +
            "> .\n";
    for (int program = 0; program < state::kFactoryProgramCount; ++program) {
        text += "\n<" + presetUri(program) + ">\n    a pset:Preset ;\n    lv2:appliesTo <" +
                kPluginUri + "> ;\n    rdfs:seeAlso <" + kPresetsFile + "> .\n";
    }
    return text;
}

} // namespace vantor::lv2::describe
