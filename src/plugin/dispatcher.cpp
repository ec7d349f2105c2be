#include "plugin/dispatcher.h"

#include "editor/editor_host.h"
#include "editor/editor_input.h"
#include "model/parameter_ids.h"
#include "model/product_identity.h"
#include "platform/clock.h"
#include "plugin/host_text.h"
#include "plugin/vst2_instance.h"
#include "state/parameter_table.h"
#include "state/parameter_text.h"

#include <cstring>
#include <string_view>

namespace vantor {

namespace {

constexpr int kEscapeCharacter = 27;

bool validProgram(const Vst2Instance& instance, int64_t index) {
    return index >= 0 && index < static_cast<int64_t>(instance.programs().size());
}

intptr_t copyProgramName(const Vst2Instance& instance, int64_t index, void* ptr) {
    if (ptr != nullptr && validProgram(instance, index)) {
        copyHostText(static_cast<char*>(ptr),
                     instance.programs()[static_cast<std::size_t>(index)].name,
                     vst2::kMaxProgramNameLength);
    }
    return 1;
}

intptr_t renameCurrentProgram(Vst2Instance& instance, const void* ptr) {
    if (ptr != nullptr) {
        const char* text = static_cast<const char*>(ptr);
        // Read no further than the stored name can hold: the host's text may be unterminated
        // beyond that.
        std::size_t length = 0;
        while (length < static_cast<std::size_t>(state::kProgramNameMaxChars) &&
               text[length] != '\0') {
            ++length;
        }
        instance.renameCurrentProgram(std::string_view(text, length));
    }
    return 1;
}

intptr_t fixedText(void* ptr, std::string_view text, std::size_t limit) {
    if (ptr == nullptr) {
        return 0;
    }
    copyHostText(static_cast<char*>(ptr), text, limit);
    return 1;
}

intptr_t editorKeyDown(Vst2Instance& instance, int32_t character, intptr_t virtualKey) {
    if ((virtualKey == vst2::VKEY_ESCAPE || character == kEscapeCharacter) &&
        editor::escapeOverlay(instance.editor())) {
        return 1;
    }
    const state::EntryResult result =
        state::feedHostKey(instance.editor().valueEntry, character, static_cast<int>(virtualKey),
                           platform::monotonicMilliseconds());
    return editor::applyEntryResult(instance.editor(), result) ? 1 : 0;
}

intptr_t getChunk(Vst2Instance& instance, void* ptr) {
    if (ptr == nullptr) {
        return 0;
    }
    const std::string& chunk = instance.publishStateChunk();
    *static_cast<void**>(ptr) = const_cast<char*>(chunk.data());
    return static_cast<intptr_t>(chunk.size());
}

intptr_t setChunk(Vst2Instance& instance, const void* ptr, intptr_t length) {
    if (ptr == nullptr || length <= 0 ||
        !instance.applyStateChunk(ptr, static_cast<std::size_t>(length))) {
        return 0;
    }
    instance.repaintEditor();
    return 1;
}

} // namespace

bool canDo(const char* feature) {
    if (feature == nullptr) {
        return false;
    }
    static constexpr std::string_view kFeatures[] = {"receiveVstTimeInfo", "conformsToWindowRules",
                                                     "bypass"};
    for (const std::string_view known : kFeatures) {
        if (std::strcmp(feature, known.data()) == 0) {
            return true;
        }
    }
    return false;
}

intptr_t dispatchRequest(Vst2Instance& instance, int32_t opcode, int32_t index, intptr_t value,
                         void* ptr, float opt) {
    switch (opcode) {
    case vst2::effOpen:
        return 1;
    case vst2::effClose:
        delete &instance; // clears the descriptor's back pointer first
        return 1;
    case vst2::effSetProgram:
        if (value >= INT32_MIN && value <= INT32_MAX) {
            instance.selectProgram(static_cast<int>(value));
        }
        instance.repaintEditor();
        return 1;
    case vst2::effGetProgram:
        return instance.currentProgram();
    case vst2::effSetProgramName:
        return renameCurrentProgram(instance, ptr);
    case vst2::effGetProgramName:
        return copyProgramName(instance, instance.currentProgram(), ptr);
    case vst2::effGetParamLabel:
        if (ptr != nullptr) {
            copyHostText(static_cast<char*>(ptr), state::parameterLabel(index),
                         vst2::kMaxParameterLabelLength);
        }
        return 1;
    case vst2::effGetParamDisplay:
        if (ptr != nullptr) {
            const std::string text =
                toHostCharacters(state::formatParameterValue(index, instance.getParameter(index)));
            copyHostText(static_cast<char*>(ptr), text, vst2::kMaxParameterDisplayLength);
        }
        return 1;
    case vst2::effGetParamName:
        if (ptr != nullptr) {
            copyHostText(static_cast<char*>(ptr), state::parameterShortName(index),
                         vst2::kMaxParameterNameLength);
        }
        return 1;
    case vst2::effSetSampleRate:
        instance.changeSampleRate(opt);
        return 1;
    case vst2::effSetBlockSize:
        return 1; // the processor takes any block length; nothing to keep

    case vst2::effSetBypass:
        // We answer yes to canDo("bypass"), so the host leaves bypassing to us: its bypass
        // button is the editor's power dot.
        instance.audio().bypassed.store(value != 0, std::memory_order_relaxed);
        instance.repaintEditor();
        return 1;
    case vst2::effMainsChanged:
        if (value == 0) {
            instance.suspendProcessing();
        }
        return 1;
    case vst2::effEditGetRect:
        if (ptr != nullptr) {
            *static_cast<vst2::ERect**>(ptr) = &instance.settledEditorRect();
        }
        return 1;
    case vst2::effEditOpen:
        return editor::openEditor(instance.editor(), ptr);
    case vst2::effEditClose:
        editor::closeEditor(instance.editor());
        return 1;
    case vst2::effEditIdle:
        editor::idleEditor(instance.editor(), platform::monotonicMilliseconds());
        return 1;
    case vst2::effEditKey:
        return 1;
    case vst2::effGetChunk:
        return getChunk(instance, ptr);
    case vst2::effSetChunk:
        return setChunk(instance, ptr, value);
    case vst2::effCanBeAutomated:
        // Hosts offer automation lanes only for the parameters that answer yes.
        return model::isValidParameter(index) ? 1 : 0;
    case vst2::effGetProgramNameIndexed:
        return copyProgramName(instance, index, ptr);
    case vst2::effGetPlugCategory:
        return vst2::kPlugCategEffect;
    case vst2::effGetEffectName:
        return fixedText(ptr, model::kProductName, vst2::kMaxEffectNameLength);
    case vst2::effGetVendorString:
        return fixedText(ptr, model::kVendorName, vst2::kMaxVendorStringLength);
    case vst2::effGetProductString:
        return fixedText(ptr, model::kProductName, vst2::kMaxProductStringLength);
    case vst2::effGetVendorVersion:
        return model::kVendorVersion;
    case vst2::effGetVstVersion:
        return vst2::kVstVersion;
    case vst2::effCanDo:
        return canDo(static_cast<const char*>(ptr)) ? 1 : 0;
    case vst2::effEditKeyDown:
        return editorKeyDown(instance, index, value);
    default:
        return 0; // not handled, e.g. effGetTailSize: the host keeps its default tail
    }
}

} // namespace vantor
