#pragma once
// The instance as a VST 2 host sees it: the format-neutral instance (instance/plugin_instance.h)
// with the descriptor handed to the host, the host's callback that its reports go through, and
// the editor rectangle the host reads by pointer. The dispatcher and the audio callback take it;
// everything else they do is the instance's.

#include "instance/plugin_instance.h"
#include "plugin/vst2_abi.h"

#include <cstdint>

namespace vantor {

inline constexpr int32_t kUniqueId = vst2::fourCharCode("VtDR");

class Vst2Instance : public PluginInstance {
public:
    explicit Vst2Instance(vst2::HostCallback host);
    ~Vst2Instance();
    Vst2Instance(const Vst2Instance&) = delete;
    Vst2Instance& operator=(const Vst2Instance&) = delete;

    vst2::AEffect* descriptor() { return effect; }

    // The rectangle handed to the host, which keeps the pointer: it follows every size the
    // editor reports, and holds the instance's editor size.
    vst2::ERect& editorRect();
    // effEditGetRect: the rectangle at the editor's display scale
    // (PluginInstance::settledEditorSize).
    vst2::ERect& settledEditorRect();

private:
    static Vst2Instance& of(void* context) { return *static_cast<Vst2Instance*>(context); }
    static const HostOperations kHostOperations;

    void keepSize(EditorSize pixels);

    vst2::HostCallback hostCallback;
    vst2::AEffect* effect; // owned by the descriptor registry, outlives the instance
    vst2::ERect rect{0, 0, static_cast<int16_t>(kEditorHeight), static_cast<int16_t>(kEditorWidth)};
};

} // namespace vantor
