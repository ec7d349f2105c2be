/*
 * Converts between interleaved file frames and one buffer per plug-in channel. For each block,
 * deinterleave() fills the input buffers, the plug-in processes through the pointer arrays, and
 * interleave() reads the output buffers. The buffers are sized once, so no call may pass more
 * frames than the constructor's maximum.
 */
#include "channel_router.h"

#include <algorithm>

namespace vantor::host {

namespace {

// Hosts hand at least a stereo pair even to mono plug-ins; some read the second pointer anyway.
constexpr int kMinChannelBuffers = kStereoChannels;
constexpr float kHalf = 0.5f;

} // namespace

ChannelRouter::ChannelRouter(int fileChannelCount, int inputCount, int outputCount, int maxFrames)
    : fileChannels(fileChannelCount), pluginInputs(std::max(inputCount, 0)),
      pluginOutputs(std::max(outputCount, 0)) {
    const auto frames = static_cast<std::size_t>(maxFrames);
    inputBuffers.assign(static_cast<std::size_t>(std::max(pluginInputs, kMinChannelBuffers)),
                        std::vector<float>(frames, 0.0f));
    outputBuffers.assign(static_cast<std::size_t>(std::max(pluginOutputs, kMinChannelBuffers)),
                         std::vector<float>(frames, 0.0f));
    // Pointers are taken only after the buffers have their final size; resizing a buffer later
    // would leave them dangling.
    for (std::vector<float>& buffer : inputBuffers) {
        inputPointers.push_back(buffer.data());
    }
    for (std::vector<float>& buffer : outputBuffers) {
        outputPointers.push_back(buffer.data());
    }
}

void ChannelRouter::deinterleave(const float* interleaved, int frames) {
    const auto stride = static_cast<std::size_t>(fileChannels);
    // The mean keeps the level in range: 0.8 and 0.2 become 0.5. The spare second buffer receives
    // the same mix.
    const bool mixDown = pluginInputs == kMonoChannels && fileChannels >= kStereoChannels;
    for (std::size_t channel = 0; channel < inputBuffers.size(); ++channel) {
        float* buffer = inputBuffers[channel].data();
        // Inputs beyond the file's channels repeat its last one: a stereo file feeds inputs 0 to 3
        // from channels 0, 1, 1, 1.
        const std::size_t source = std::min(channel, stride - 1);
        for (int i = 0; i < frames; ++i) {
            const float* frame = interleaved + static_cast<std::size_t>(i) * stride;
            buffer[i] = mixDown ? kHalf * (frame[0] + frame[1]) : frame[source];
        }
    }
}

void ChannelRouter::interleave(float* interleaved, int frames) const {
    const float* left = outputBuffers[0].data();
    // A mono plug-in's second buffer is only a spare, so its first output stands in for the right
    // side.
    const float* right = pluginOutputs >= kStereoChannels ? outputBuffers[1].data() : left;
    if (fileChannels == kMonoChannels) {
        for (int i = 0; i < frames; ++i) {
            interleaved[i] =
                pluginOutputs >= kStereoChannels ? kHalf * (left[i] + right[i]) : left[i];
        }
        return;
    }
    for (int i = 0; i < frames; ++i) {
        interleaved[kStereoChannels * i] = left[i];
        interleaved[kStereoChannels * i + 1] = right[i];
    }
}

} // namespace vantor::host
