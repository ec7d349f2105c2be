#include "lv2/lv2_instance.h"

#include "dsp/sample_rate.h"
#include "plugin/fp_mode.h"
#include "state/display_value.h"
#include "state/factory_presets.h"
#include "state/factory_table.h"
#include "state/parameter_table.h"
#include "state/state_chunk.h"

#include <cstddef>

namespace vantor::lv2 {

namespace {

constexpr std::size_t slot(int id) {
    return static_cast<std::size_t>(id);
}

} // namespace

Lv2Instance::Lv2Instance(double hostRate)
    : rate(dsp::acceptedHostRate(static_cast<float>(hostRate))) {
    // A new instance starts on the Init program, as the VST 2 form does.
    const ParameterValues init = state::presetFromRow(state::kFactoryRows[0]).values;
    for (int id = 0; id < model::kParameterCount; ++id) {
        parameters[slot(id)].store(state::sanitizeParameter(init[slot(id)]),
                                   std::memory_order_relaxed);
        convertedPortValues[slot(id)] = state::exactDisplayValue(id, init[slot(id)]);
    }
    processor.prepare(static_cast<double>(rate));
}

void Lv2Instance::connectPort(uint32_t port, void* data) {
    switch (port) {
    case kAudioInLeft:
    case kAudioInRight:
        inputs[port - kAudioInLeft] = static_cast<const float*>(data);
        return;
    case kAudioOutLeft:
    case kAudioOutRight:
        outputs[port - kAudioOutLeft] = static_cast<float*>(data);
        return;
    default:
        if (isControlPort(port)) {
            controlPorts[slot(parameterOfControlPort(port))] = static_cast<const float*>(data);
        }
        return;
    }
}

void Lv2Instance::activate() {
    processor.reset();
}

void Lv2Instance::readControlPorts() {
    for (int id = 0; id < model::kParameterCount; ++id) {
        const float* port = controlPorts[slot(id)];
        if (port == nullptr) {
            continue;
        }
        const float value = *port;
        // A NaN never compares equal and is converted (to 0) on every block; harmless.
        if (value != convertedPortValues[slot(id)]) {
            convertedPortValues[slot(id)] = value;
            parameters[slot(id)].store(state::normalizedFromDisplay(id, value),
                                       std::memory_order_relaxed);
        }
    }
}

void Lv2Instance::run(uint32_t frames) {
    // Every port is required, but a host that leaves one unconnected gets no processing rather
    // than a fault.
    if (inputs[0] == nullptr || inputs[1] == nullptr || outputs[0] == nullptr ||
        outputs[1] == nullptr || frames == 0) {
        return;
    }
    readControlPorts();
    const ParameterValues values = parameterValues();
    const uint32_t savedFpMode = enterAudioFpMode();
    processor.processBlock(inputs[0], inputs[1], outputs[0], outputs[1], static_cast<int>(frames),
                           values.data());
    restoreFpMode(savedFpMode);
}

ParameterValues Lv2Instance::parameterValues() const {
    ParameterValues values{};
    for (int id = 0; id < model::kParameterCount; ++id) {
        values[slot(id)] = parameters[slot(id)].load(std::memory_order_relaxed);
    }
    return values;
}

std::string Lv2Instance::stateChunk() const {
    return state::buildStateChunk(currentProgram(), parameterValues());
}

bool Lv2Instance::restoreStateChunk(std::string_view chunk) {
    const std::optional<state::ChunkContents> contents =
        state::parseStateChunk(chunk.data(), chunk.size(), state::kFactoryProgramCount);
    if (!contents) {
        return false;
    }
    program.store(contents->program, std::memory_order_relaxed);
    for (int id = 0; id < model::kParameterCount; ++id) {
        const float value = contents->values[slot(id)];
        parameters[slot(id)].store(value, std::memory_order_relaxed);
        // The port values the host saved beside the chunk then keep these exact values.
        convertedPortValues[slot(id)] = state::exactDisplayValue(id, value);
    }
    return true;
}

} // namespace vantor::lv2
