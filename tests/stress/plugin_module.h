#pragma once
// The built module as a host sees it: loaded as a host loads it, instances created through its
// entry point, and from then on nothing but the descriptor's four callbacks.
//
// Every call through a PluginHandle checks that the caller's floating-point control words are
// the same afterwards, and every audio call runs inside a MonitoredScope, so those two checks
// cover the whole run.

#include "fp_control.h"
#include "module/plugin_module.h"
#include "plugin/vst2_abi.h"

#include <atomic>
#include <cstdint>
#include <string>

namespace vantor::stress {

class PluginModule {
public:
    explicit PluginModule(const char* path);
    PluginModule(const PluginModule&) = delete;
    PluginModule& operator=(const PluginModule&) = delete;

    bool loaded() const { return module.loaded(); }
    const std::string& loadError() const { return module.error(); }
    vst2::AEffect* open();

private:
    test::PluginModule module;
};

// Figures shared by every handle of the run.
struct CallTally {
    std::atomic<uint64_t> instancesOpened{0};
    std::atomic<uint64_t> blocksProcessed{0};
    std::atomic<uint64_t> samplesProcessed{0};
    std::atomic<uint64_t> parameterChanges{0};
    std::atomic<uint64_t> fpControlChanges{0};
};

CallTally& callTally();

// One instance, closed when the handle goes.
class PluginHandle {
public:
    explicit PluginHandle(PluginModule& module);
    ~PluginHandle();
    PluginHandle(const PluginHandle&) = delete;
    PluginHandle& operator=(const PluginHandle&) = delete;

    bool valid() const { return effect != nullptr; }
    vst2::AEffect* descriptor() const { return effect; }

    intptr_t dispatch(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
                      float opt = 0.0f);
    void process(float** inputs, float** outputs, int32_t frames);
    void setParameter(int32_t index, float value);
    float getParameter(int32_t index);

    // The usual start: rate, block size, resume.
    void start(float sampleRate, int32_t blockSize);
    std::string chunk();
    bool setChunk(const std::string& text);
    void close();

private:
    vst2::AEffect* effect = nullptr;
};

} // namespace vantor::stress
