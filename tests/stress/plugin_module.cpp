/*
 * Drives a plug-in through its descriptor callbacks and records what those calls do to the calling
 * thread. Opening an instance and each handle call put a watch on the stack that compares the
 * floating-point control words before and after. Audio calls also run inside a MonitoredScope, and
 * the totals go into one process-wide tally of relaxed atomics. A handle must hold a non-null
 * descriptor before its callbacks are used.
 */
#include "plugin_module.h"

#include "monitored_calls.h"

namespace vantor::stress {

namespace {

// Notes a call that left the caller's floating-point control words changed.
class FpControlWatch {
public:
    FpControlWatch() : before(readFpControl()) {}
    ~FpControlWatch() {
        if (readFpControl() != before) {
            callTally().fpControlChanges.fetch_add(1, std::memory_order_relaxed);
            // Restores the SSE word so that one offending call is not counted again by later
            // watches. The saved value has its sticky flags masked off, so this clears them too.
            setSseControl(before.sse);
        }
    }
    FpControlWatch(const FpControlWatch&) = delete;
    FpControlWatch& operator=(const FpControlWatch&) = delete;

private:
    FpControl before;
};

} // namespace

PluginModule::PluginModule(const char* path) : module(path) {}

vst2::AEffect* PluginModule::open() {
    const FpControlWatch watch;
    vst2::AEffect* effect = module.createInstance();
    if (effect != nullptr) {
        callTally().instancesOpened.fetch_add(1, std::memory_order_relaxed);
    }
    return effect;
}

CallTally& callTally() {
    // Initialised once on first use, even when several threads arrive together.
    static CallTally tally;
    return tally;
}

PluginHandle::PluginHandle(PluginModule& module) : effect(module.open()) {
    if (effect != nullptr) {
        dispatch(vst2::effOpen);
    }
}

PluginHandle::~PluginHandle() {
    close();
}

intptr_t PluginHandle::dispatch(int32_t opcode, int32_t index, intptr_t value, void* ptr,
                                float opt) {
    const FpControlWatch watch;
    // The result is computed before the watch is destroyed, so the comparison covers the whole
    // callback.
    return effect->dispatcher(effect, opcode, index, value, ptr, opt);
}

void PluginHandle::process(float** inputs, float** outputs, int32_t frames) {
    // The first audio callback of each thread is counted apart (one-time thread setup).
    static thread_local bool calledBefore = false;
    const FpControlWatch watch;
    {
        // The inner braces close the scope right after the callback, which keeps the bookkeeping
        // below out of the counts.
        const MonitoredScope monitored(!calledBefore);
        effect->processReplacing(effect, inputs, outputs, frames);
    }
    calledBefore = true;
    CallTally& tally = callTally();
    tally.blocksProcessed.fetch_add(1, std::memory_order_relaxed);
    // A negative frame count adds 0; cast directly, -1 would wrap to a huge unsigned number.
    tally.samplesProcessed.fetch_add(static_cast<uint64_t>(frames > 0 ? frames : 0),
                                     std::memory_order_relaxed);
}

void PluginHandle::setParameter(int32_t index, float value) {
    const FpControlWatch watch;
    effect->setParameter(effect, index, value);
    callTally().parameterChanges.fetch_add(1, std::memory_order_relaxed);
}

float PluginHandle::getParameter(int32_t index) {
    const FpControlWatch watch;
    return effect->getParameter(effect, index);
}

void PluginHandle::start(float sampleRate, int32_t blockSize) {
    // Rate and block size go in before the switch to running.
    dispatch(vst2::effSetSampleRate, 0, 0, nullptr, sampleRate);
    dispatch(vst2::effSetBlockSize, 0, blockSize);
    dispatch(vst2::effMainsChanged, 0, 1);
}

std::string PluginHandle::chunk() {
    void* data = nullptr;
    const intptr_t length = dispatch(vst2::effGetChunk, 0, 0, &data);
    if (length <= 0 || data == nullptr) {
        return {};
    }
    // Copies by length, so embedded zero bytes survive.
    return std::string(static_cast<const char*>(data), static_cast<std::size_t>(length));
}

bool PluginHandle::setChunk(const std::string& text) {
    return dispatch(vst2::effSetChunk, 0, static_cast<intptr_t>(text.size()),
                    const_cast<char*>(text.data())) == 1;
}

void PluginHandle::close() {
    if (effect != nullptr) {
        dispatch(vst2::effMainsChanged, 0, 0);
        dispatch(vst2::effClose);
        // Makes a second close, including the destructor's, do nothing.
        effect = nullptr;
    }
}

} // namespace vantor::stress
