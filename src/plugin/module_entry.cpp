// The module's only exported symbols. Hosts look for either name; both are the same function.

#include "plugin/vst2_instance.h"

extern "C" __attribute__((visibility("default"))) vst2::AEffect*
VSTPluginMain(vst2::HostCallback host) {
    // Construction must not let an exception reach the host.
    try {
        auto* instance = new vantor::Vst2Instance(host);
        return instance->descriptor();
    } catch (...) {
        return nullptr;
    }
}

extern "C" __attribute__((visibility("default"), alias("VSTPluginMain"))) vst2::AEffect*
vstPluginMainAlias(vst2::HostCallback host) __asm__("main");
