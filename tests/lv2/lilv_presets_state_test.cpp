// Presets and state through lilv, as a host applies and stores them.

#include "lilv_bundle.h"
#include "lv2/lv2_uris.h"
#include "lv2/port_layout.h"
#include "state/display_value.h"
#include "state/factory_presets.h"
#include "state/parameter_table.h"
#include "state/state_chunk.h"
#include "state_calls.h"
#include "urid_map.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <lv2/atom/atom.h>
#include <lv2/presets/presets.h>
#include <map>
#include <memory>
#include <vector>

namespace vantor::lv2 {
namespace {

using test::LilvBundle;
using test::UridMap;

constexpr double kRate = 44100.0;
constexpr uint32_t kBlock = 64;

int parameterOfSymbol(const std::string& symbol) {
    for (int id = 0; id < model::kParameterCount; ++id) {
        if (state::parameterShortName(id) == symbol) {
            return id;
        }
    }
    return -1;
}

// A lilv instance with its ports, which lilv's state functions read and write by symbol.
class HostedPlugin {
public:
    HostedPlugin(const LilvPlugin* lilvPlugin, UridMap& uridMap)
        : plugin(lilvPlugin), map(uridMap), floatType(uridMap.map(LV2_ATOM__Float)),
          instance(lilv_plugin_instantiate(plugin, kRate, uridMap.features())) {
        if (instance == nullptr) {
            return;
        }
        for (int id = 0; id < model::kParameterCount; ++id) {
            lilv_instance_connect_port(instance, controlPortOfParameter(id),
                                       &controls[static_cast<size_t>(id)]);
        }
        lilv_instance_connect_port(instance, kAudioInLeft, silence.data());
        lilv_instance_connect_port(instance, kAudioInRight, silence.data());
        lilv_instance_connect_port(instance, kAudioOutLeft, outL.data());
        lilv_instance_connect_port(instance, kAudioOutRight, outR.data());
        lilv_instance_activate(instance);
    }
    ~HostedPlugin() {
        if (instance != nullptr) {
            lilv_instance_deactivate(instance);
            lilv_instance_free(instance);
        }
    }
    HostedPlugin(const HostedPlugin&) = delete;
    HostedPlugin& operator=(const HostedPlugin&) = delete;

    bool valid() const { return instance != nullptr; }
    void run() { lilv_instance_run(instance, kBlock); }

    void restore(const LilvState* state) {
        lilv_state_restore(state, instance, setPortValue, this, 0, map.features());
    }
    // The host's state of the instance: port values and the plug-in's own properties.
    LilvState* capture() {
        return lilv_state_new_from_instance(plugin, instance, map.mapFeatureData(), nullptr,
                                            nullptr, nullptr, nullptr, portValue, this, 0,
                                            map.features());
    }
    std::optional<std::string> chunk() {
        return test::savedStateChunk(stateInterface(), lilv_instance_get_handle(instance), map);
    }
    bool restoreChunk(const std::string& text) {
        return test::restoreStateChunk(stateInterface(), lilv_instance_get_handle(instance), map,
                                       text) == LV2_STATE_SUCCESS;
    }

    std::array<float, model::kParameterCount> controls{};

private:
    const LV2_State_Interface& stateInterface() const {
        return *static_cast<const LV2_State_Interface*>(
            lilv_instance_get_extension_data(instance, LV2_STATE__interface));
    }
    static void setPortValue(const char* symbol, void* self, const void* value, uint32_t size,
                             uint32_t type) {
        auto& hosted = *static_cast<HostedPlugin*>(self);
        const int id = parameterOfSymbol(symbol);
        if (id >= 0 && type == hosted.floatType && size == sizeof(float)) {
            hosted.controls[static_cast<size_t>(id)] = *static_cast<const float*>(value);
        }
    }
    static const void* portValue(const char* symbol, void* self, uint32_t* size, uint32_t* type) {
        auto& hosted = *static_cast<HostedPlugin*>(self);
        const int id = parameterOfSymbol(symbol);
        if (id < 0) {
            return nullptr;
        }
        *size = sizeof(float);
        *type = hosted.floatType;
        return &hosted.controls[static_cast<size_t>(id)];
    }

    const LilvPlugin* plugin;
    UridMap& map;
    LV2_URID floatType;
    LilvInstance* instance;
    std::array<float, kBlock> silence{}, outL{}, outR{};
};

struct PortValues {
    LV2_URID floatType;
    std::map<std::string, float> bySymbol;
};

void collectPortValue(const char* symbol, void* into, const void* value, uint32_t size,
                      uint32_t type) {
    auto& values = *static_cast<PortValues*>(into);
    if (type == values.floatType && size == sizeof(float)) {
        values.bySymbol[symbol] = *static_cast<const float*>(value);
    }
}

// Each of the 72 presets gives the port values of its program, which map back to the
// program's exact values, and carries the program's state chunk; applied to an instance and
// run, the instance then saves that chunk.
TEST(Lv2Presets, EachPresetGivesItsProgramsPortValuesAndChunk) {
    LilvBundle bundle;
    ASSERT_NE(bundle.plugin(), nullptr);
    UridMap map;
    LilvNodes* presets = lilv_plugin_get_related(bundle.plugin(), bundle.uri(LV2_PRESETS__Preset));
    ASSERT_NE(presets, nullptr);
    EXPECT_EQ(lilv_nodes_size(presets), 72u);
    lilv_nodes_free(presets);

    const std::vector<state::FactoryPreset> programs = state::buildProgramTable();
    for (int index = 0; index < static_cast<int>(programs.size()); ++index) {
        const state::FactoryPreset& program = programs[static_cast<size_t>(index)];
        SCOPED_TRACE(program.name);
        const LilvNode* uri = bundle.uri(presetUri(index).c_str());
        lilv_world_load_resource(bundle.world(), uri);
        LilvState* preset = lilv_state_new_from_world(bundle.world(), map.mapFeatureData(), uri);
        ASSERT_NE(preset, nullptr);
        EXPECT_EQ(std::string(lilv_state_get_label(preset)), program.name);

        PortValues values{map.map(LV2_ATOM__Float), {}};
        lilv_state_emit_port_values(preset, collectPortValue, &values);
        ASSERT_EQ(values.bySymbol.size(), static_cast<size_t>(model::kParameterCount));
        for (int id = 0; id < model::kParameterCount; ++id) {
            const float port = values.bySymbol[state::parameterShortName(id)];
            const float x = program.values[static_cast<size_t>(id)];
            EXPECT_EQ(port, state::exactDisplayValue(id, x)) << state::parameterShortName(id);
            EXPECT_EQ(state::normalizedFromDisplay(id, port), x) << state::parameterShortName(id);
        }

        HostedPlugin hosted(bundle.plugin(), map);
        ASSERT_TRUE(hosted.valid());
        hosted.restore(preset);
        hosted.run();
        EXPECT_EQ(hosted.chunk(), state::buildStateChunk(index, program.values));
        lilv_state_free(preset);
    }
}

// A host stores an instance's state (port values and chunk) and restores it into another:
// the second instance saves the same chunk text, even for a value no port value can carry.
TEST(Lv2State, RoundTripsThroughLilvState) {
    LilvBundle bundle;
    ASSERT_NE(bundle.plugin(), nullptr);
    UridMap map;
    std::array<float, model::kParameterCount> values = state::buildProgramTable()[11].values;
    // A crossover 2 value just below 0.5 that no port float stands for exactly.
    const auto portCarries = [](float x) {
        return state::normalizedFromDisplay(model::kXOver2,
                                            state::exactDisplayValue(model::kXOver2, x)) == x;
    };
    float lost = 0.5f;
    while (portCarries(lost)) {
        lost = std::nextafter(lost, 0.0f);
    }
    values[model::kXOver2] = lost;
    const std::string chunk = state::buildStateChunk(11, values);

    HostedPlugin first(bundle.plugin(), map);
    ASSERT_TRUE(first.valid());
    ASSERT_TRUE(first.restoreChunk(chunk));
    for (int id = 0; id < model::kParameterCount; ++id) {
        first.controls[static_cast<size_t>(id)] =
            state::exactDisplayValue(id, values[static_cast<size_t>(id)]);
    }
    first.run();
    EXPECT_EQ(first.chunk(), chunk);

    LilvState* saved = first.capture();
    ASSERT_NE(saved, nullptr);
    HostedPlugin second(bundle.plugin(), map);
    ASSERT_TRUE(second.valid());
    second.restore(saved);
    second.run();
    EXPECT_EQ(second.chunk(), chunk);
    EXPECT_EQ(second.controls, first.controls);
    lilv_state_free(saved);
}

} // namespace
} // namespace vantor::lv2
