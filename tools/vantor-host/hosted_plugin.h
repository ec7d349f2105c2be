#pragma once
// One VST 2.x plug-in loaded from its shared object and driven only through its descriptor, as
// a DAW drives it. Single-threaded: every call comes from the thread that loaded the plug-in,
// except process(), which an audio thread of the host may call while the plug-in runs.

#include "host_status.h"
#include "plugin/vst2_abi.h"
#include "shared_library.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vantor::host {

class HostedPlugin {
public:
    HostedPlugin() = default;
    ~HostedPlugin();
    HostedPlugin(const HostedPlugin&) = delete;
    HostedPlugin& operator=(const HostedPlugin&) = delete;

    // Loads the library, calls its entry point, checks the descriptor and opens the instance.
    HostStatus load(const std::string& path);
    // Suspends if running, closes the instance and unloads the library.
    void close();

    const std::string& path() const { return libraryPath; }

    // Descriptor fields.
    int32_t numInputs() const { return effect->numInputs; }
    int32_t numOutputs() const { return effect->numOutputs; }
    int32_t numParams() const { return effect->numParams; }
    int32_t numPrograms() const { return effect->numPrograms; }
    int32_t flags() const { return effect->flags; }
    int32_t uniqueId() const { return effect->uniqueID; }
    int32_t version() const { return effect->version; }
    int32_t initialDelay() const { return effect->initialDelay; }
    bool hasFlag(int32_t flag) const { return (effect->flags & flag) != 0; }

    // Text and numbers the plug-in reports; empty text when it does not answer.
    std::string effectName() const;
    std::string vendorString() const;
    std::string productString() const;
    intptr_t vendorVersion() const;
    intptr_t vstVersion() const;
    intptr_t category() const;

    std::string parameterName(int index) const;
    std::string parameterDisplay(int index) const;
    std::string parameterLabel(int index) const;
    float parameter(int index) const;
    void setParameter(int index, float value);

    int currentProgram() const;
    void selectProgram(int index);
    // The name of program index without changing the current program where the plug-in can
    // name programs by index; otherwise it selects the program briefly and selects back.
    std::string programName(int index);

    // The plug-in's state chunk; empty when it returns none.
    std::vector<char> saveState();
    // Hands a saved chunk to the plug-in; false when it rejects it.
    bool loadState(const std::vector<char>& chunk);

    void setSampleRate(float rate);
    void setBlockSize(int frames);
    void resume();
    void suspend();
    // Replaces the outputs with the processed inputs. Each array holds at least
    // max(2, channel count) channels of `frames` samples.
    void process(float** inputs, float** outputs, int frames);

    // The editor, as a DAW drives it. The size the plug-in reports before opening; open with a
    // window of the host's as the parent (false when the plug-in declines); the idle call the
    // host makes every 25 ms; close.
    vst2::ERect editorRect() const;
    bool openEditor(uintptr_t parentWindow);
    void idleEditor();
    void closeEditor();

private:
    intptr_t dispatch(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
                      float opt = 0.0f) const;
    std::string textRequest(int32_t opcode, int32_t index = 0) const;

    SharedLibrary library;
    std::string libraryPath;
    vst2::AEffect* effect = nullptr;
    bool running = false;
};

} // namespace vantor::host
