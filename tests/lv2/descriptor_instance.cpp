#include "descriptor_instance.h"

#include <cstring>
#include <stdexcept>

namespace vantor::lv2::test {

DescriptorInstance::DescriptorInstance(double rate, const LV2_Feature* const* features)
    : descriptor(lv2_descriptor(0)),
      instance(descriptor->instantiate(descriptor, rate, "", features)) {
    if (instance == nullptr) {
        throw std::runtime_error("instantiate failed");
    }
    for (int id = 0; id < model::kParameterCount; ++id) {
        descriptor->connect_port(instance, controlPortOfParameter(id),
                                 &controls[static_cast<size_t>(id)]);
    }
    descriptor->activate(instance);
}

DescriptorInstance::~DescriptorInstance() {
    descriptor->cleanup(instance);
}

void DescriptorInstance::run(const float* inL, const float* inR, float* outL, float* outR,
                             uint32_t frames) {
    descriptor->connect_port(instance, kAudioInLeft, const_cast<float*>(inL));
    descriptor->connect_port(instance, kAudioInRight, const_cast<float*>(inR));
    descriptor->connect_port(instance, kAudioOutLeft, outL);
    descriptor->connect_port(instance, kAudioOutRight, outR);
    descriptor->run(instance, frames);
}

const LV2_State_Interface& DescriptorInstance::state() const {
    return *static_cast<const LV2_State_Interface*>(
        descriptor->extension_data(LV2_STATE__interface));
}

} // namespace vantor::lv2::test
