#include "turtle_text.h"

#include "state/snapshot_json.h"
#include "state/state_chunk.h"

namespace vantor::lv2::describe {

std::string turtlePrefixes() {
    return "@prefix atom: <http://lv2plug.in/ns/ext/atom#> .\n"
           "@prefix doap: <http://usefulinc.com/ns/doap#> .\n"
           "@prefix foaf: <http://xmlns.com/foaf/0.1/> .\n"
           "@prefix lv2: <http://lv2plug.in/ns/lv2core#> .\n"
           "@prefix pprops: <http://lv2plug.in/ns/ext/port-props#> .\n"
           "@prefix pset: <http://lv2plug.in/ns/ext/presets#> .\n"
           "@prefix rdf: <http://www.w3.org/1999/02/22-rdf-syntax-ns#> .\n"
           "@prefix rdfs: <http://www.w3.org/2000/01/rdf-schema#> .\n"
           "@prefix state: <http://lv2plug.in/ns/ext/state#> .\n"
           "@prefix units: <http://lv2plug.in/ns/extensions/units#> .\n"
           "@prefix urid: <http://lv2plug.in/ns/ext/urid#> .\n\n";
}

std::string turtleString(std::string_view text) {
    // Every escape JSON writes (\" \\ \b \f \n \r \t and \u00XX) is a Turtle escape too, and
    // both take UTF-8 unchanged.
    std::string quoted(1, '"');
    quoted += state::jsonEscape(text);
    quoted += '"';
    return quoted;
}

std::string turtleNumber(float value) {
    // The state chunk's value text is already the shortest exact form. Whole numbers get a
    // fraction so that every value reads as a decimal: lilv hands integer literals to hosts as
    // integer atoms, and a preset's port values should arrive as floats.
    std::string text = state::formatChunkValue(value);
    if (text.find_first_of(".e") == std::string::npos) {
        text += ".0";
    }
    return text;
}

} // namespace vantor::lv2::describe
