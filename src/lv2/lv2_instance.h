#pragma once
// One LV2 instance of the plug-in: the adapter between LV2's port and state model and the
// format-neutral core (the processor, the parameter mappings, the factory Init program and the
// state chunk). The VST 2 instance is tied to its host callback and editor; this one holds only
// what a host without an editor needs.
//
// Ports are in display units (hertz, decibels, percent, 0/1 switches, engine numbers). A port's
// value is converted to the normalized parameter only when it changes, so a value restored from
// a state chunk stays exact while the host's port still shows the value it was saved with.
//
// Threads (the LV2 classes): construction, activate and restore run while `run` does not; save
// may run beside `run`, so the parameters and the program index are atomics read whole.
// `run` allocates nothing, takes no lock and makes no system call.

#include "dsp/drive_processor.h"
#include "lv2/port_layout.h"
#include "model/parameter_ids.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantor::lv2 {

using ParameterValues = std::array<float, model::kParameterCount>;

class Lv2Instance {
public:
    // hostRate: the rate the host will run at; rates outside 8000..384000 Hz run at 44100.
    explicit Lv2Instance(double hostRate);
    Lv2Instance(const Lv2Instance&) = delete;
    Lv2Instance& operator=(const Lv2Instance&) = delete;

    void connectPort(uint32_t port, void* data);
    // Clears the processor's audio state, as after a host's suspend.
    void activate();
    void run(uint32_t frames);

    // The state chunk text of the current program and parameters.
    std::string stateChunk() const;
    // Applies a state chunk text; false, with nothing changed, when it is rejected.
    bool restoreStateChunk(std::string_view chunk);

    int currentProgram() const { return program.load(std::memory_order_relaxed); }
    ParameterValues parameterValues() const;
    float sampleRate() const { return rate; }

private:
    void readControlPorts();

    dsp::DriveProcessor processor;
    float rate;
    std::array<std::atomic<float>, model::kParameterCount> parameters;
    std::atomic<int> program{0};
    // The port values last converted, per parameter.
    std::array<float, model::kParameterCount> convertedPortValues{};

    std::array<const float*, model::kParameterCount> controlPorts{};
    const float* inputs[2]{};
    float* outputs[2]{};
};

} // namespace vantor::lv2
