#pragma once
// An instance made through the plug-in's own lv2_descriptor in this process, with its port
// buffers: the LV2 entry exercised as a host calls it, without loading a module.

#include "lv2/port_layout.h"
#include "urid_map.h"

#include <array>
#include <lv2/core/lv2.h>
#include <lv2/state/state.h>
#include <vector>

namespace vantor::lv2::test {

class DescriptorInstance {
public:
    // features: nullptr for a host that offers none.
    DescriptorInstance(double rate, const LV2_Feature* const* features);
    ~DescriptorInstance();
    DescriptorInstance(const DescriptorInstance&) = delete;
    DescriptorInstance& operator=(const DescriptorInstance&) = delete;

    // Control port values, by parameter id; connected at construction.
    std::array<float, model::kParameterCount> controls{};

    // Runs `frames` stereo frames from the inputs into the outputs (separate buffers).
    void run(const float* inL, const float* inR, float* outL, float* outR, uint32_t frames);

    LV2_Handle handle() const { return instance; }
    const LV2_State_Interface& state() const;

private:
    const LV2_Descriptor* descriptor;
    LV2_Handle instance;
};

} // namespace vantor::lv2::test
