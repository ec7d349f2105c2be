#pragma once
// Moves audio between a file's interleaved frames and a plug-in's channel buffers.
// Mono files feed every plug-in input and receive the mean of the first two outputs; stereo
// files into a mono plug-in are mixed down, and a mono plug-in's output feeds both channels.

#include <vector>

namespace vantor::host {

inline constexpr int kMonoChannels = 1;
inline constexpr int kStereoChannels = 2;

class ChannelRouter {
public:
    ChannelRouter(int fileChannels, int pluginInputs, int pluginOutputs, int maxFrames);

    // Pointer arrays for the plug-in; each holds at least two channels.
    float** inputs() { return inputPointers.data(); }
    float** outputs() { return outputPointers.data(); }

    void deinterleave(const float* interleaved, int frames);
    void interleave(float* interleaved, int frames) const;

private:
    int fileChannels;
    int pluginInputs;
    int pluginOutputs;
    std::vector<std::vector<float>> inputBuffers;
    std::vector<std::vector<float>> outputBuffers;
    std::vector<float*> inputPointers;
    std::vector<float*> outputPointers;
};

} // namespace vantor::host
