// Built into the test module only: what the shield tests need to see and do inside an
// instance, reached through exported C functions instead of the shipping interface.

#include "plugin/vst2_instance.h"

namespace {

vantor::Vst2Instance* instanceOf(vst2::AEffect* effect) {
    return effect != nullptr ? static_cast<vantor::Vst2Instance*>(effect->object) : nullptr;
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) int vantorShieldTripped(vst2::AEffect* effect) {
    const vantor::Vst2Instance* instance = instanceOf(effect);
    return instance != nullptr && instance->audio().shieldTripped.load() ? 1 : 0;
}

// What the editor's "RESET ENGINE" does to the instance.
__attribute__((visibility("default"))) void vantorResetShield(vst2::AEffect* effect) {
    if (vantor::Vst2Instance* instance = instanceOf(effect)) {
        instance->audio().shieldTripped.store(false);
    }
}

__attribute__((visibility("default"))) int vantorShieldRestoreAvailable(vst2::AEffect* effect) {
    const vantor::Vst2Instance* instance = instanceOf(effect);
    return instance != nullptr && instance->editor().restoreAvailable ? 1 : 0;
}

// What the editor does after every completed edit.
__attribute__((visibility("default"))) void vantorShieldStoreSession(vst2::AEffect* effect) {
    if (vantor::Vst2Instance* instance = instanceOf(effect)) {
        instance->storeSession();
    }
}

} // extern "C"
