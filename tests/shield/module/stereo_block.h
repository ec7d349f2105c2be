#pragma once
// Stereo buffers the way a host hands them over, with a recognisable input and outputs filled
// with a value no processing produces.

#include <array>
#include <cmath>
#include <cstdint>

namespace vantor::test {

inline constexpr int32_t kBlockFrames = 64;
inline constexpr float kUntouched = 9.0f;

struct StereoBlock {
    std::array<std::array<float, kBlockFrames>, 2> in{};
    std::array<std::array<float, kBlockFrames>, 2> out{};
    float* inputs[2];
    float* outputs[2];

    explicit StereoBlock(int offset = 0)
        : inputs{in[0].data(), in[1].data()}, outputs{out[0].data(), out[1].data()} {
        for (int i = 0; i < kBlockFrames; ++i) {
            const double phase = 0.07 * (i + offset);
            in[0][static_cast<std::size_t>(i)] = static_cast<float>(0.5 * std::sin(phase));
            in[1][static_cast<std::size_t>(i)] = static_cast<float>(0.4 * std::cos(phase));
        }
        for (auto& channel : out) {
            channel.fill(kUntouched);
        }
    }
    bool passedThrough() const { return out == in; }
    bool untouched() const {
        for (const auto& channel : out) {
            for (float sample : channel) {
                if (sample != kUntouched) {
                    return false;
                }
            }
        }
        return true;
    }
};

} // namespace vantor::test
