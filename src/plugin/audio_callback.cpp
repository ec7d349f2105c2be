#include "plugin/audio_callback.h"

#include "instance/plugin_instance.h"
#include "plugin/fp_mode.h"

#include <algorithm>
#include <cstring>

namespace vantor {

namespace {

// Below this level a block counts as silent, in and out.
constexpr float kIdleLevel = 1e-6f;
// Consecutive silent blocks after which the editor may stop repainting.
constexpr int32_t kIdleBlockCount = 40;

void copySamples(const float* from, float* to, int32_t count) {
    std::memmove(to, from, static_cast<std::size_t>(count) * sizeof(float));
}

void silence(float* to, int32_t count) {
    std::fill_n(to, count, 0.0f);
}

void copyOrSilence(float* inL, float* inR, float* outL, float* outR, int32_t n) {
    if (inL != nullptr) {
        if (outL != inL) {
            copySamples(inL, outL, n);
        }
        if (outR != nullptr && inR != nullptr && outR != inR && outR != outL) {
            copySamples(inR, outR, n);
        }
        return;
    }
    if (outL != nullptr) {
        silence(outL, n);
    }
    if (outR != nullptr && outR != outL) {
        silence(outR, n);
    }
}

void updateIdleDetection(PluginInstance& instance) {
    const dsp::AnalysisData& analysis = instance.processor().analysis();
    const auto level = [](const std::atomic<float>& meter) {
        return meter.load(std::memory_order_relaxed);
    };
    const float in = std::max(level(analysis.inMeterL), level(analysis.inMeterR));
    const float out = std::max(level(analysis.outMeterL), level(analysis.outMeterR));
    if (in < kIdleLevel && out < kIdleLevel) {
        instance.audio().idleBlocks += 1;
        if (instance.audio().idleBlocks >= kIdleBlockCount) {
            instance.audio().audioIdle.store(true, std::memory_order_relaxed);
        }
    } else {
        instance.audio().idleBlocks = 0;
        instance.audio().audioIdle.store(false, std::memory_order_relaxed);
    }
}

} // namespace

AudioCallScope::AudioCallScope(PluginInstance& owner)
    : instance(owner), savedFpMode(enterAudioFpMode()) {}

AudioCallScope::~AudioCallScope() {
    leaveProcessing();
    restoreFpMode(savedFpMode);
}

bool AudioCallScope::enterProcessing() {
    instance.audio().activeCallbacks.fetch_add(1);
    counted = true;
    // The sample-rate change may have started between the caller's check and the increment.
    if (instance.audio().reconfiguring.load()) {
        leaveProcessing();
        return false;
    }
    return true;
}

void AudioCallScope::leaveProcessing() {
    if (counted) {
        counted = false;
        instance.audio().activeCallbacks.fetch_sub(1);
    }
}

void renderAudio(PluginInstance& instance, AudioCallScope& scope, float** inputs, float** outputs,
                 int32_t sampleFrames) {
    if (outputs == nullptr || outputs[0] == nullptr || sampleFrames < 1) {
        return;
    }
    if (instance.audio().bypassed.load(std::memory_order_relaxed) ||
        instance.audio().shieldTripped.load(std::memory_order_relaxed) ||
        instance.audio().reconfiguring.load()) {
        passThrough(inputs, outputs, sampleFrames);
        return;
    }
    if (!scope.enterProcessing()) {
        passThrough(inputs, outputs, sampleFrames);
        return;
    }
    float* outL = outputs[0];
    float* outR = outputs[1] != nullptr ? outputs[1] : outL;
    if (inputs == nullptr || inputs[0] == nullptr) {
        passThrough(inputs, outputs, sampleFrames);
        scope.leaveProcessing();
        return;
    }
    const float* inL = inputs[0];
    const float* inR = inputs[1] != nullptr ? inputs[1] : inL;

    const ParameterValues parameters = instance.parameterValues();
    instance.processor().processBlock(inL, inR, outL, outR, sampleFrames, parameters.data());
    updateIdleDetection(instance);
    scope.leaveProcessing();
}

void passThrough(float** inputs, float** outputs, int32_t sampleFrames) {
    passThroughCopy(inputs, outputs, kChannelCount, kChannelCount, sampleFrames);
}

void passThroughCopy(float** inputs, float** outputs, int32_t numInputs, int32_t numOutputs,
                     int32_t sampleFrames) {
    if (outputs == nullptr || numOutputs <= 0 || sampleFrames <= 0) {
        return;
    }
    float* outL = outputs[0];
    if (outL == nullptr) {
        return;
    }
    float* outR = outL;
    if (numOutputs >= 2 && outputs[1] != nullptr) {
        outR = outputs[1];
    }
    float* inL = nullptr;
    float* inR = nullptr;
    if (inputs != nullptr && numInputs > 0 && inputs[0] != nullptr) {
        inL = inputs[0];
        inR = inL;
        if (numInputs >= 2 && inputs[1] != nullptr) {
            inR = inputs[1];
        }
    }
    copyOrSilence(inL, inR, outL, outR, sampleFrames);
}

} // namespace vantor
