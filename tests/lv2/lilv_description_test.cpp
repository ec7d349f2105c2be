// The generated description as a host reads it through lilv: ports, display ranges, units,
// scale properties, engine names and the plug-in's features.

#include "lilv_bundle.h"
#include "lv2/port_layout.h"
#include "model/engine_list.h"
#include "state/display_value.h"
#include "state/factory_presets.h"
#include "state/parameter_table.h"
#include "state/parameter_text.h"

#include <gtest/gtest.h>
#include <lv2/state/state.h>
#include <map>
#include <set>

namespace vantor::lv2 {
namespace {

using test::LilvBundle;

constexpr const char* kUnitsUnit = "http://lv2plug.in/ns/extensions/units#unit";
constexpr const char* kLogarithmic = "http://lv2plug.in/ns/ext/port-props#logarithmic";
constexpr const char* kToggled = "http://lv2plug.in/ns/lv2core#toggled";
constexpr const char* kEnumeration = "http://lv2plug.in/ns/lv2core#enumeration";
constexpr const char* kInteger = "http://lv2plug.in/ns/lv2core#integer";

std::string unitOf(const LilvPlugin* plugin, const LilvPort* port, LilvBundle& bundle) {
    LilvNodes* units = lilv_port_get_value(plugin, port, bundle.uri(kUnitsUnit));
    std::string unit;
    if (units != nullptr && lilv_nodes_size(units) == 1) {
        unit = lilv_node_as_uri(lilv_nodes_get_first(units));
    }
    lilv_nodes_free(units);
    return unit;
}

TEST(Lv2Description, ListsStereoAudioAndOneControlPortPerParameter) {
    LilvBundle bundle;
    const LilvPlugin* plugin = bundle.plugin();
    ASSERT_NE(plugin, nullptr);
    EXPECT_TRUE(lilv_plugin_verify(plugin));
    ASSERT_EQ(lilv_plugin_get_num_ports(plugin), kPortCount);
    EXPECT_EQ(kPortCount, 51u);
    EXPECT_EQ(lilv_plugin_get_num_ports_of_class(plugin, bundle.uri(LILV_URI_AUDIO_PORT),
                                                 bundle.uri(LILV_URI_INPUT_PORT), nullptr),
              2u);
    EXPECT_EQ(lilv_plugin_get_num_ports_of_class(plugin, bundle.uri(LILV_URI_AUDIO_PORT),
                                                 bundle.uri(LILV_URI_OUTPUT_PORT), nullptr),
              2u);
    EXPECT_EQ(lilv_plugin_get_num_ports_of_class(plugin, bundle.uri(LILV_URI_CONTROL_PORT),
                                                 bundle.uri(LILV_URI_INPUT_PORT), nullptr),
              47u);
    EXPECT_EQ(test::takeString(lilv_plugin_get_name(plugin)), "VantorDrive");
    EXPECT_FALSE(lilv_plugin_has_latency(plugin));
    EXPECT_TRUE(lilv_plugin_has_feature(plugin, bundle.uri(LV2_CORE__hardRTCapable)));
    EXPECT_TRUE(lilv_plugin_has_extension_data(plugin, bundle.uri(LV2_STATE__interface)));
    LilvNodes* required = lilv_plugin_get_required_features(plugin);
    EXPECT_EQ(lilv_nodes_size(required), 0u); // any host can instantiate it
    lilv_nodes_free(required);
}

TEST(Lv2Description, ControlPortsAreInDisplayUnitsWithTheInitDefaults) {
    LilvBundle bundle;
    const LilvPlugin* plugin = bundle.plugin();
    ASSERT_NE(plugin, nullptr);
    const std::map<std::string, std::string> unitOfLabel{
        {"Hz", "http://lv2plug.in/ns/extensions/units#hz"},
        {"dB", "http://lv2plug.in/ns/extensions/units#db"},
        {"%", "http://lv2plug.in/ns/extensions/units#pc"},
        {"", ""},
    };
    const std::vector<state::FactoryPreset> programs = state::buildProgramTable();
    for (int id = 0; id < model::kParameterCount; ++id) {
        const std::string symbol = state::parameterShortName(id);
        SCOPED_TRACE(symbol);
        const LilvPort* port = lilv_plugin_get_port_by_index(plugin, controlPortOfParameter(id));
        ASSERT_NE(port, nullptr);
        EXPECT_EQ(lilv_node_as_string(lilv_port_get_symbol(plugin, port)), symbol);

        LilvNode* def = nullptr;
        LilvNode* min = nullptr;
        LilvNode* max = nullptr;
        lilv_port_get_range(plugin, port, &def, &min, &max);
        ASSERT_TRUE(def != nullptr && min != nullptr && max != nullptr);
        EXPECT_EQ(lilv_node_as_float(min), state::displayRange(id).minimum);
        EXPECT_EQ(lilv_node_as_float(max), state::displayRange(id).maximum);
        EXPECT_EQ(lilv_node_as_float(def),
                  state::exactDisplayValue(id, state::defaultValue(programs, id)));
        lilv_node_free(def);
        lilv_node_free(min);
        lilv_node_free(max);

        EXPECT_EQ(unitOf(plugin, port, bundle), unitOfLabel.at(state::parameterLabel(id)));
        const state::ParameterKind kind = state::parameterKind(id);
        EXPECT_EQ(lilv_port_has_property(plugin, port, bundle.uri(kLogarithmic)),
                  state::isLogarithmicDisplay(id));
        EXPECT_EQ(lilv_port_has_property(plugin, port, bundle.uri(kToggled)),
                  kind == state::ParameterKind::Switch);
        EXPECT_EQ(lilv_port_has_property(plugin, port, bundle.uri(kEnumeration)),
                  kind == state::ParameterKind::Choice);
        EXPECT_EQ(lilv_port_has_property(plugin, port, bundle.uri(kInteger)),
                  kind == state::ParameterKind::Choice);
    }
}

TEST(Lv2Description, EngineSelectorsListTheEnginesByName) {
    LilvBundle bundle;
    const LilvPlugin* plugin = bundle.plugin();
    ASSERT_NE(plugin, nullptr);
    for (int band = 0; band < model::kBandCount; ++band) {
        const int id = model::bandParameter(band, model::kSlotTyp);
        const LilvPort* port = lilv_plugin_get_port_by_index(plugin, controlPortOfParameter(id));
        LilvScalePoints* points = lilv_port_get_scale_points(plugin, port);
        ASSERT_NE(points, nullptr);
        std::map<int, std::string> names;
        LILV_FOREACH(scale_points, i, points) {
            const LilvScalePoint* point = lilv_scale_points_get(points, i);
            names[static_cast<int>(lilv_node_as_float(lilv_scale_point_get_value(point)))] =
                lilv_node_as_string(lilv_scale_point_get_label(point));
        }
        lilv_scale_points_free(points);
        ASSERT_EQ(names.size(), static_cast<size_t>(model::kEngineCount));
        for (const model::EngineInfo& engine : model::kEngines) {
            EXPECT_EQ(names[engine.index], engine.name);
        }
    }
    // Only the engine selectors have scale points.
    EXPECT_EQ(lilv_port_get_scale_points(
                  plugin, lilv_plugin_get_port_by_index(plugin, controlPortOfParameter(0))),
              nullptr);
}

} // namespace
} // namespace vantor::lv2
