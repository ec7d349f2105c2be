#pragma once
// Host-side audio buffers for one block, and the checks every output block must pass.

#include <cstdint>
#include <string>
#include <vector>

namespace vantor::stress {

class StereoBlock {
public:
    explicit StereoBlock(int32_t capacity);

    float** channels() { return pointers; }
    float* left() { return samples[0].data(); }
    float* right() { return samples[1].data(); }
    void fill(float value);
    int32_t capacity() const { return static_cast<int32_t>(samples[0].size()); }

private:
    std::vector<float> samples[2];
    float* pointers[2];
};

// Empty when every sample of the first `frames` is finite, within the output limit and not a
// denormal; otherwise what was wrong with the first bad sample.
std::string outputProblem(StereoBlock& block, int32_t frames, float limit);

} // namespace vantor::stress
