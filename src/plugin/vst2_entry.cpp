#include "plugin/vst2_entry.h"

#include "plugin/audio_callback.h"
#include "plugin/dispatcher.h"
#include "plugin/vst2_instance.h"
#include "shield/fault_point.h"
#include "shield/host_shield.h"

namespace vantor {

namespace {

Vst2Instance* instanceOf(vst2::AEffect* effect) {
    return effect != nullptr ? static_cast<Vst2Instance*>(effect->object) : nullptr;
}

} // namespace

intptr_t dispatcherCallback(vst2::AEffect* effect, int32_t opcode, int32_t index, intptr_t value,
                            void* ptr, float opt) {
    Vst2Instance* instance = instanceOf(effect);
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
    Vst2Instance* instance = instanceOf(effect);
    if (instance == nullptr || outputs == nullptr || outputs[0] == nullptr || sampleFrames <= 0) {
        return;
    }
    AudioCallScope scope(*instance);
    // Once tripped, the record of the fault that tripped it stands: a fault in a tripped block
    // repeats it (a host buffer that stays bad) and is not logged again until the reset.
    const bool tripped = instance->audio().shieldTripped.load(std::memory_order_relaxed);
    shield::shieldGuard(
        shield::kComponentProcess,
        [&] {
            shield::faultPoint(shield::kComponentProcess);
            // A host that keeps handing a tripped instance the buffer that faulted would
            // otherwise cost two faults per block (the body's pass-through, then the guarded
            // copy), each a round trip through the kernel's signal delivery on the audio thread.
            // The outputs stay as the faulting copy left them.
            if (tripped &&
                HostBuffers::of(inputs, outputs) == instance->audio().faultedCopyBuffers) {
                return;
            }
            renderAudio(*instance, scope, inputs, outputs, sampleFrames);
        },
        [&] {
            instance->audio().shieldTripped.store(true, std::memory_order_relaxed);
            // A bad host buffer faults again here; then the outputs stay as they are. That is
            // the body's fault once more, never a record of its own.
            shield::shieldGuard(
                shield::kComponentProcess,
                [&] {
                    instance->audio().faultedCopyBuffers = HostBuffers::of(inputs, outputs);
                    passThroughCopy(inputs, outputs, effect->numInputs, effect->numOutputs,
                                    sampleFrames);
                    instance->audio().faultedCopyBuffers = {};
                },
                [] {}, shield::FaultLogging::Silent);
        },
        tripped ? shield::FaultLogging::Silent : shield::FaultLogging::Record);
}

void setParameterCallback(vst2::AEffect* effect, int32_t index, float value) {
    Vst2Instance* instance = instanceOf(effect);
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
    Vst2Instance* instance = instanceOf(effect);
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
