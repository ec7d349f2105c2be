#include "plugin/vst2_instance.h"

#include "model/parameter_ids.h"
#include "model/product_identity.h"
#include "plugin/descriptor_registry.h"
#include "plugin/vst2_entry.h"

namespace vantor {

const HostOperations Vst2Instance::kHostOperations{
    .automate =
        [](void* context, int index, float value) {
            Vst2Instance& instance = of(context);
            if (instance.hostCallback != nullptr) {
                instance.hostCallback(instance.effect, vst2::audioMasterAutomate, index, 0, nullptr,
                                      value);
            }
        },
    .programChanged =
        [](void* context) {
            Vst2Instance& instance = of(context);
            if (instance.hostCallback != nullptr) {
                instance.hostCallback(instance.effect, vst2::audioMasterUpdateDisplay, 0, 0,
                                      nullptr, 0.0f);
            }
        },
    .sizeWindow =
        [](void* context, int width, int height) {
            Vst2Instance& instance = of(context);
            instance.keepSize({width, height});
            if (instance.hostCallback != nullptr) {
                instance.hostCallback(instance.effect, vst2::audioMasterSizeWindow, width, height,
                                      nullptr, 0.0f);
            }
        },
};

Vst2Instance::Vst2Instance(vst2::HostCallback host)
    : PluginInstance(HostLink(this, &kHostOperations)), hostCallback(host),
      effect(allocateDescriptor()) {
    effect->magic = vst2::kEffectMagic;
    effect->dispatcher = &dispatcherCallback;
    effect->process = &processCallback; // the legacy slot gets the replacing function
    effect->processReplacing = &processCallback;
    effect->processDoubleReplacing = nullptr;
    effect->setParameter = &setParameterCallback;
    effect->getParameter = &getParameterCallback;
    effect->numParams = model::kParameterCount;
    effect->numInputs = kChannelCount;
    effect->numOutputs = kChannelCount;
    effect->flags =
        vst2::effFlagsHasEditor | vst2::effFlagsCanReplacing | vst2::effFlagsProgramChunks;
    effect->initialDelay = 0;
    effect->object = this;
    effect->uniqueID = kUniqueId;
    effect->version = model::kVendorVersion;
    effect->numPrograms = static_cast<int32_t>(programs().size());
}

Vst2Instance::~Vst2Instance() {
    // Later calls through the descriptor must find no instance; the instance itself closes its
    // editor after this.
    effect->object = nullptr;
    effect->user = nullptr;
}

void Vst2Instance::keepSize(EditorSize pixels) {
    rect.right = static_cast<int16_t>(pixels.width);
    rect.bottom = static_cast<int16_t>(pixels.height);
}

vst2::ERect& Vst2Instance::editorRect() {
    keepSize(editorSize());
    return rect;
}

vst2::ERect& Vst2Instance::settledEditorRect() {
    keepSize(settledEditorSize());
    return rect;
}

} // namespace vantor
