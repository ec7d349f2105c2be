#include "plugin/vst2_entry.h"

#include "plugin/audio_callback.h"
#include "plugin/dispatcher.h"
#include "plugin/plugin_instance.h"
#include "shield/fault_point.h"
#include "shield/host_shield.h"

namespace vantor {

namespace {

PluginInstance* instanceOf(vst2::AEffect* effect) {
    return effect != nullptr ? static_cast<PluginInstance*>(effect->object) : nullptr;
}

} // namespace

intptr_t dispatcherCallback(vst2::AEffect* effect, int32_t opcode, int32_t index, intptr_t value,
                            void* ptr, float opt) {
    PluginInstance* instance = instanceOf(effect);
    if (instance == nullptr) {
        return 0;
    }
    return shield::shieldGuard(
        shield::kComponentDispatcher,
        [&] {
            shield::faultPoint(shield::kComponentDispatcher);
            return dispatchRequest(*instance, opcode, index, value, ptr, opt);
        },
        [] { return intptr_t{0}; });
}

void processCallback(vst2::AEffect* effect, float** inputs, float** outputs, int32_t sampleFrames) {
    PluginInstance* instance = instanceOf(effect);
    if (instance == nullptr || outputs == nullptr || outputs[0] == nullptr || sampleFrames <= 0) {
        return;
    }
    AudioCallScope scope(*instance);
    shield::shieldGuard(
        shield::kComponentProcess,
        [&] {
            shield::faultPoint(shield::kComponentProcess);
            renderAudio(*instance, scope, inputs, outputs, sampleFrames);
        },
        [&] {
            instance->shieldTripped.store(true, std::memory_order_relaxed);
            // A bad host buffer faults again here; then the outputs stay as they are.
            shield::shieldGuard(
                shield::kComponentProcess,
                [&] {
                    passThroughCopy(inputs, outputs, effect->numInputs, effect->numOutputs,
                                    sampleFrames);
                },
                [] {});
        });
}

void setParameterCallback(vst2::AEffect* effect, int32_t index, float value) {
    PluginInstance* instance = instanceOf(effect);
    if (instance == nullptr) {
        return;
    }
    shield::shieldGuard(
        shield::kComponentSetParameter,
        [&] {
            shield::faultPoint(shield::kComponentSetParameter);
            instance->setParameter(index, value);
        },
        [] {});
}

float getParameterCallback(vst2::AEffect* effect, int32_t index) {
    PluginInstance* instance = instanceOf(effect);
    if (instance == nullptr) {
        return 0.0f;
    }
    return shield::shieldGuard(
        shield::kComponentGetParameter,
        [&] {
            shield::faultPoint(shield::kComponentGetParameter);
            return instance->getParameter(index);
        },
        [] { return 0.0f; });
}

} // namespace vantor
