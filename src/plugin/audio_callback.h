#pragma once
// The audio callback: decides per block whether to process or pass through, keeps the sample-rate
// change out while the processor works, and maintains the idle detection the editor uses.
// Audio thread only; no allocation, lock or system call.

#include <cstdint>

namespace vantor {

class PluginInstance;

// What every exit of an audio callback must undo, a fault included: the floating-point mode and
// the count of callbacks inside processing. It lives in the callback's frame, outside the guard,
// so it is unwound even when the guarded body is abandoned.
class AudioCallScope {
public:
    explicit AudioCallScope(PluginInstance& instance);
    ~AudioCallScope();
    AudioCallScope(const AudioCallScope&) = delete;
    AudioCallScope& operator=(const AudioCallScope&) = delete;

    // Counts this callback as inside processing, unless a sample-rate change has begun.
    bool enterProcessing();
    void leaveProcessing();

private:
    PluginInstance& instance;
    uint32_t savedFpMode;
    bool counted = false;
};

void renderAudio(PluginInstance& instance, AudioCallScope& scope, float** inputs, float** outputs,
                 int32_t sampleFrames);

// Copies inputs to outputs (or silences the outputs when there are no inputs).
void passThrough(float** inputs, float** outputs, int32_t sampleFrames);
void passThroughCopy(float** inputs, float** outputs, int32_t numInputs, int32_t numOutputs,
                     int32_t sampleFrames);

} // namespace vantor
