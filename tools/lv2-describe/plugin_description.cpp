#include "bundle_descriptions.h"
#include "lv2/lv2_uris.h"
#include "lv2/port_layout.h"
#include "model/engine_list.h"
#include "model/product_identity.h"
#include "state/display_value.h"
#include "state/factory_presets.h"
#include "state/parameter_table.h"
#include "state/parameter_text.h"
#include "turtle_text.h"

#include <cstddef>
#include <vector>

namespace vantor::lv2::describe {

namespace {

// The LV2 unit of a parameter's unit label; none for switches and engine selectors.
std::string unitOfLabel(const std::string& label) {
    if (label == "Hz") {
        return "units:hz";
    }
    if (label == "dB") {
        return "units:db";
    }
    if (label == "%") {
        return "units:pc";
    }
    return {};
}

std::string engineScalePoints() {
    std::string points;
    for (const model::EngineInfo& engine : model::kEngines) {
        points += points.empty() ? "        lv2:scalePoint " : " ,\n            ";
        points += "[ rdfs:label " + turtleString(engine.name) + " ; rdf:value " +
                  std::to_string(engine.index) + " ]";
    }
    return points + " ;\n";
}

std::string audioPort(uint32_t index) {
    const AudioPortInfo& port = kAudioPorts[index];
    return "    [\n        a lv2:AudioPort , " +
           std::string(port.input ? "lv2:InputPort" : "lv2:OutputPort") + " ;\n        lv2:index " +
           std::to_string(index) + " ;\n        lv2:symbol " + turtleString(port.symbol) +
           " ;\n        lv2:name " + turtleString(port.name) + " ;\n    ]";
}

// Defaults are the Init program's values, as a new instance starts on it.
std::string controlPort(int id, float initValue) {
    const std::string name = state::parameterShortName(id);
    const state::DisplayRange range = state::displayRange(id);
    std::string port = "    [\n        a lv2:InputPort , lv2:ControlPort ;\n        lv2:index " +
                       std::to_string(controlPortOfParameter(id)) + " ;\n        lv2:symbol " +
                       turtleString(name) + " ;\n        lv2:name " + turtleString(name) +
                       " ;\n        lv2:default " +
                       turtleNumber(state::exactDisplayValue(id, initValue)) +
                       " ;\n        lv2:minimum " + turtleNumber(range.minimum) +
                       " ;\n        lv2:maximum " + turtleNumber(range.maximum) + " ;\n";
    switch (state::parameterKind(id)) {
    case state::ParameterKind::Switch:
        port += "        lv2:portProperty lv2:toggled ;\n";
        break;
    case state::ParameterKind::Choice:
        port += "        lv2:portProperty lv2:integer , lv2:enumeration ;\n" + engineScalePoints();
        break;
    case state::ParameterKind::Continuous:
        if (state::isLogarithmicDisplay(id)) {
            port += "        lv2:portProperty pprops:logarithmic ;\n";
        }
        break;
    }
    const std::string unit = unitOfLabel(state::parameterLabel(id));
    if (!unit.empty()) {
        port += "        units:unit " + unit + " ;\n";
    }
    return port + "    ]";
}

} // namespace

std::string pluginDescription() {
    // major * 1000 + minor * 100 + patch; LV2 takes the minor and the micro number.
    const int minorVersion = model::kVendorVersion % 1000 / 100;
    const int microVersion = model::kVendorVersion % 100;

    std::string text = turtlePrefixes();
    text += "<" + std::string(kPluginUri) +
            ">\n    a lv2:Plugin , lv2:DistortionPlugin , doap:Project ;\n";
    text += "    doap:name " + turtleString(model::kProductName) + " ;\n";
    text += "    doap:maintainer [ foaf:name " + turtleString(model::kVendorName) + " ] ;\n";
    text += "    lv2:minorVersion " + std::to_string(minorVersion) + " ;\n";
    text += "    lv2:microVersion " + std::to_string(microVersion) + " ;\n";
    // run allocates nothing, takes no lock and makes no system call.
    text += "    lv2:optionalFeature lv2:hardRTCapable , urid:map ;\n";
    text += "    lv2:extensionData state:interface ;\n";
    text += "    lv2:port\n";

    std::vector<std::string> ports;
    for (uint32_t index = 0; index < kAudioPortCount; ++index) {
        ports.push_back(audioPort(index));
    }
    const std::vector<state::FactoryPreset> programs = state::buildProgramTable();
    for (int id = 0; id < model::kParameterCount; ++id) {
        ports.push_back(controlPort(id, state::defaultValue(programs, id)));
    }
    for (std::size_t i = 0; i < ports.size(); ++i) {
        text += ports[i] + (i + 1 < ports.size() ? " ,\n" : " .\n");
    }
    // The key under which the state extension and the presets keep the state chunk text.
    text += "\n<";
    text += kStateChunkUri;
    text += ">\n    a rdf:Property ;\n    rdfs:label \"state chunk\" ;\n"
            "    rdfs:comment \"The plug-in's whole state as text: program and parameters.\" .\n";
    return text;
}

} // namespace vantor::lv2::describe
