/*
 * Owns one plug-in instance and turns method calls into calls through the function pointers of its
 * descriptor. load() goes from library to entry point to descriptor to opened instance, giving the
 * library back at whichever step fails, and close() undoes it in reverse. Most requests pass
 * through dispatch(), with textRequest() wrapping it for strings, while parameters and audio use
 * their own descriptor pointers. Apart from load() and close(), nearly everything reads the
 * descriptor without checking it, so a successful load() has to come first.
 */
#include "hosted_plugin.h"

#include "host_callback.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace vantor::host {

namespace {

// Plug-ins often write past the VST text limits; every text request gets this much room.
constexpr std::size_t kTextBufferSize = 256;
// effGetChunk's index: 0 asks for the whole bank, which is what a project stores.
constexpr int32_t kBankChunk = 0;
constexpr intptr_t kResume = 1;
constexpr intptr_t kSuspend = 0;

// Tries the export names in order and returns the first one found, so VSTPluginMain wins when a
// library has both. The result is null when neither exists.
vst2::PluginEntryProc findEntry(const SharedLibrary& library) {
    // Older plug-ins export only "main".
    for (const char* name : {"VSTPluginMain", "main"}) {
        if (void* address = library.symbol(name)) {
            vst2::PluginEntryProc entry = nullptr;
            static_assert(sizeof(entry) == sizeof(address));
            // Copies the address bits because C++ does not guarantee a cast from an object pointer
            // to a function pointer; the assertion above makes sure that both have the same size.
            std::memcpy(&entry, &address, sizeof(entry));
            return entry;
        }
    }
    return nullptr;
}

} // namespace

HostedPlugin::~HostedPlugin() {
    close();
}

HostStatus HostedPlugin::load(const std::string& path) {
    // Lets one object load several plug-ins in turn. It also leaves the descriptor pointer null,
    // so each failure return below ends with no plug-in loaded.
    close();
    libraryPath = path;
    if (!library.open(path)) {
        return HostStatus::failure(ExitCode::kNotAPlugin,
                                   "cannot load plug-in '" + path + "': " + library.error());
    }
    const vst2::PluginEntryProc entry = findEntry(library);
    if (entry == nullptr) {
        library.close();
        return HostStatus::failure(ExitCode::kNotAPlugin,
                                   "'" + path +
                                       "' is not a VST 2.x plug-in: it exports neither "
                                       "VSTPluginMain nor main");
    }
    vst2::AEffect* created = entry(&hostCallback);
    if (created == nullptr) {
        library.close();
        return HostStatus::failure(ExitCode::kNotAPlugin,
                                   "'" + path +
                                       "' declined to create an instance (its entry "
                                       "point returned no descriptor)");
    }
    if (created->magic != vst2::kEffectMagic || created->dispatcher == nullptr) {
        // Not a descriptor we may call into; leave it alone rather than guess at a close.
        library.close();
        return HostStatus::failure(ExitCode::kNotAPlugin,
                                   "'" + path +
                                       "' is not a VST 2.x plug-in: its entry point returned "
                                       "no VST descriptor");
    }
    // One of the two audio functions is enough. process() depends on this check when it falls back
    // from one to the other.
    if (created->processReplacing == nullptr && created->process == nullptr) {
        // Calls the descriptor directly because dispatch() works on the member, which is not set
        // yet. The close request must precede the unload, since the dispatcher's code lives in the
        // library.
        created->dispatcher(created, vst2::effClose, 0, 0, nullptr, 0.0f);
        library.close();
        return HostStatus::failure(ExitCode::kNotAPlugin,
                                   "'" + path + "' has no audio processing function");
    }
    // Must be set before effOpen is sent, because dispatch() goes through this member.
    effect = created;
    dispatch(vst2::effOpen);
    return {};
}

// Suspends, closes the instance and only then unloads the code that both requests run in. A
// repeated call, or one with no plug-in loaded, sends no requests, so the destructor and load()
// can call it at any time.
void HostedPlugin::close() {
    if (effect != nullptr) {
        suspend();
        dispatch(vst2::effClose);
        effect = nullptr;
    }
    library.close();
}

intptr_t HostedPlugin::dispatch(int32_t opcode, int32_t index, intptr_t value, void* ptr,
                                float opt) const {
    return effect->dispatcher(effect, opcode, index, value, ptr, opt);
}

// The buffer starts zeroed, so a plug-in that writes nothing yields an empty string. The last byte
// is forced to zero to end the text even when the plug-in fills the whole buffer.
std::string HostedPlugin::textRequest(int32_t opcode, int32_t index) const {
    std::array<char, kTextBufferSize> buffer{};
    dispatch(opcode, index, 0, buffer.data());
    buffer.back() = '\0';
    return buffer.data();
}

std::string HostedPlugin::effectName() const {
    return textRequest(vst2::effGetEffectName);
}
std::string HostedPlugin::vendorString() const {
    return textRequest(vst2::effGetVendorString);
}
std::string HostedPlugin::productString() const {
    return textRequest(vst2::effGetProductString);
}
intptr_t HostedPlugin::vendorVersion() const {
    return dispatch(vst2::effGetVendorVersion);
}
intptr_t HostedPlugin::vstVersion() const {
    return dispatch(vst2::effGetVstVersion);
}
intptr_t HostedPlugin::category() const {
    return dispatch(vst2::effGetPlugCategory);
}

std::string HostedPlugin::parameterName(int index) const {
    return textRequest(vst2::effGetParamName, index);
}
std::string HostedPlugin::parameterDisplay(int index) const {
    return textRequest(vst2::effGetParamDisplay, index);
}
std::string HostedPlugin::parameterLabel(int index) const {
    return textRequest(vst2::effGetParamLabel, index);
}

float HostedPlugin::parameter(int index) const {
    return effect->getParameter != nullptr ? effect->getParameter(effect, index) : 0.0f;
}

void HostedPlugin::setParameter(int index, float value) {
    if (effect->setParameter != nullptr) {
        effect->setParameter(effect, index, value);
    }
}

int HostedPlugin::currentProgram() const {
    return static_cast<int>(dispatch(vst2::effGetProgram));
}

// The program number travels in the value argument; the index argument stays 0 for this opcode.
void HostedPlugin::selectProgram(int index) {
    dispatch(vst2::effSetProgram, 0, index);
}

// Asks by index first and falls back to selecting. With program 2 current and index 5 requested,
// the fallback selects 5, reads the current name and selects 2 again.
std::string HostedPlugin::programName(int index) {
    std::array<char, kTextBufferSize> buffer{};
    if (dispatch(vst2::effGetProgramNameIndexed, index, 0, buffer.data()) != 0) {
        buffer.back() = '\0';
        return buffer.data();
    }
    const int current = currentProgram();
    // The current program's name can be read as it is, which avoids selecting a program and
    // disturbing its settings.
    if (index == current) {
        return textRequest(vst2::effGetProgramName);
    }
    selectProgram(index);
    std::string name = textRequest(vst2::effGetProgramName);
    selectProgram(current);
    return name;
}

// The plug-in stores the address of its own buffer in data and returns the length in bytes. The
// bytes are copied out, so the result does not depend on how long the plug-in keeps that buffer.
std::vector<char> HostedPlugin::saveState() {
    void* data = nullptr;
    const intptr_t length = dispatch(vst2::effGetChunk, kBankChunk, 0, &data);
    if (length <= 0 || data == nullptr) {
        return {};
    }
    const char* bytes = static_cast<const char*>(data);
    return std::vector<char>(bytes, bytes + length);
}

bool HostedPlugin::loadState(const std::vector<char>& chunk) {
    // The plug-in may keep the pointer only for the call; a copy keeps our buffer untouched.
    std::vector<char> copy = chunk;
    return dispatch(vst2::effSetChunk, kBankChunk, static_cast<intptr_t>(copy.size()),
                    copy.empty() ? nullptr : copy.data()) != 0;
}

void HostedPlugin::setSampleRate(float rate) {
    dispatch(vst2::effSetSampleRate, 0, 0, nullptr, rate);
}

void HostedPlugin::setBlockSize(int frames) {
    dispatch(vst2::effSetBlockSize, 0, frames);
}

// The running flag makes resume() and suspend() idempotent: the plug-in is told only when the
// state changes, and close() can call suspend() without knowing the state.
void HostedPlugin::resume() {
    if (!running) {
        dispatch(vst2::effMainsChanged, 0, kResume);
        running = true;
    }
}

void HostedPlugin::suspend() {
    if (running) {
        dispatch(vst2::effMainsChanged, 0, kSuspend);
        running = false;
    }
}

// Prefers the replacing function when the plug-in both provides it and sets the flag for it.
// Otherwise the outputs are cleared first, because the accumulating function would add to whatever
// they held.
void HostedPlugin::process(float** inputs, float** outputs, int frames) {
    if (effect->processReplacing != nullptr && hasFlag(vst2::effFlagsCanReplacing)) {
        effect->processReplacing(effect, inputs, outputs, frames);
        return;
    }
    // The legacy slot adds to the outputs.
    const int channels = std::max(numOutputs(), 2);
    // At least two channels are cleared, even for a plug-in with one output, so the caller's array
    // needs two valid output pointers.
    for (int channel = 0; channel < channels; ++channel) {
        std::fill_n(outputs[channel], frames, 0.0f);
    }
    if (effect->process != nullptr) {
        effect->process(effect, inputs, outputs, frames);
    } else {
        // Reached when the replacing function exists without its flag; load() has made sure that
        // it is not null here.
        effect->processReplacing(effect, inputs, outputs, frames);
    }
}

// The plug-in answers with a pointer to a rectangle of its own, which is copied at once. A plug-in
// that leaves the pointer null gives an all-zero rectangle.
vst2::ERect HostedPlugin::editorRect() const {
    vst2::ERect* rect = nullptr;
    dispatch(vst2::effEditGetRect, 0, 0, &rect);
    return rect != nullptr ? *rect : vst2::ERect{0, 0, 0, 0};
}

bool HostedPlugin::openEditor(uintptr_t parentWindow) {
    return dispatch(vst2::effEditOpen, 0, 0, reinterpret_cast<void*>(parentWindow)) != 0;
}

void HostedPlugin::idleEditor() {
    dispatch(vst2::effEditIdle);
}

void HostedPlugin::closeEditor() {
    dispatch(vst2::effEditClose);
}

} // namespace vantor::host
