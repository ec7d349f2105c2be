#include "module/plugin_module.h"

#include "module/test_host.h"

namespace vantor::test {

PluginModule::PluginModule(const std::string& path) : library(path), problem(library.error()) {
    if (!library.loaded()) {
        return;
    }
    entry = function<vst2::PluginEntryProc>("VSTPluginMain");
    if (entry == nullptr) {
        problem = "missing export VSTPluginMain";
    }
}

vst2::AEffect* PluginModule::createInstance() const {
    return entry != nullptr ? entry(&testHost) : nullptr;
}

void closeInstance(vst2::AEffect* effect) {
    effect->dispatcher(effect, vst2::effClose, 0, 0, nullptr, 0.0f);
}

} // namespace vantor::test
