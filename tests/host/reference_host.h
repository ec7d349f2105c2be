#pragma once
// A minimal in-process host for the same plug-in module, written independently of vantor-host
// so that the two can check each other: it follows the request sequence of a DAW (open, rate,
// block size, state, program, parameters, resume, blocks, suspend) directly through the ABI.

#include "module/plugin_module.h"
#include "plugin/vst2_abi.h"
#include "test_audio.h"

#include <string>
#include <utility>
#include <vector>

namespace vantor::host::test {

class ReferenceHost {
public:
    explicit ReferenceHost(const std::string& modulePath);
    ~ReferenceHost();
    ReferenceHost(const ReferenceHost&) = delete;
    ReferenceHost& operator=(const ReferenceHost&) = delete;

    bool loaded() const { return effect != nullptr; }
    vst2::AEffect* descriptor() { return effect; }

    void prepare(float rate, int blockSize);
    bool setChunk(const std::string& chunk);
    std::string chunk();
    void setProgram(int index);
    std::string programName(int index);
    void setParameter(int index, float value);
    float parameter(int index) const;
    int parameterIndex(const std::string& name);

    // Streams the input through the plug-in in blocks of blockSize, then tailFrames of
    // silence; the result has the input's channel layout (mono: the mean of both outputs).
    TestAudio render(const TestAudio& input, int blockSize, int tailFrames = 0);

private:
    intptr_t dispatch(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
                      float opt = 0.0f);

    vantor::test::PluginModule module;
    vst2::AEffect* effect = nullptr;
};

} // namespace vantor::host::test
