/*
 * Gives each channel its own vector plus the pointer pair for calls that take float**, and
 * searches a rendered block for its first bad sample, going through the whole left channel before
 * the right.
 */
#include "stereo_block.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vantor::stress {

// A capacity of zero or less becomes 1, so sample 0 exists. The pointers stay right because the
// vectors are never resized.
StereoBlock::StereoBlock(int32_t capacity)
    : samples{std::vector<float>(static_cast<std::size_t>(std::max(capacity, 1))),
              std::vector<float>(static_cast<std::size_t>(std::max(capacity, 1)))},
      pointers{samples[0].data(), samples[1].data()} {}

void StereoBlock::fill(float value) {
    for (auto& channel : samples) {
        std::fill(channel.begin(), channel.end(), value);
    }
}

std::string outputProblem(StereoBlock& block, int32_t frames, float limit) {
    float* channels[] = {block.left(), block.right()};
    for (int c = 0; c < 2; ++c) {
        for (int32_t i = 0; i < frames; ++i) {
            const float x = channels[c][i];
            const char* problem = nullptr;
            // Tested first because a NaN compares false with the limit and would slip past the
            // next test.
            if (!std::isfinite(x)) {
                problem = "not finite";
            } else if (std::fabs(x) > limit) {
                problem = "beyond the output limit";
            } else if (std::fpclassify(x) == FP_SUBNORMAL) {
                problem = "denormal";
            }
            if (problem != nullptr) {
                char text[96];
                std::snprintf(text, sizeof(text), "%s: channel %d sample %d = %g", problem, c,
                              static_cast<int>(i), static_cast<double>(x));
                return text;
            }
        }
    }
    return {};
}

} // namespace vantor::stress
