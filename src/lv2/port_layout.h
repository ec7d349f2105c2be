#pragma once
// The ports of the LV2 plug-in, in index order: stereo audio in, stereo audio out, then one
// control input per parameter in parameter id order, so port = kFirstControlPort + id.

#include "model/parameter_ids.h"

#include <array>
#include <cstdint>

namespace vantor::lv2 {

enum AudioPort : uint32_t {
    kAudioInLeft = 0,
    kAudioInRight = 1,
    kAudioOutLeft = 2,
    kAudioOutRight = 3,
};
inline constexpr uint32_t kAudioPortCount = 4;
inline constexpr uint32_t kFirstControlPort = kAudioPortCount;
inline constexpr uint32_t kPortCount = kFirstControlPort + model::kParameterCount;

struct AudioPortInfo {
    const char* symbol;
    const char* name;
    bool input;
};
inline constexpr std::array<AudioPortInfo, kAudioPortCount> kAudioPorts{{
    {"in_l", "Left In", true},
    {"in_r", "Right In", true},
    {"out_l", "Left Out", false},
    {"out_r", "Right Out", false},
}};

constexpr uint32_t controlPortOfParameter(int id) {
    return kFirstControlPort + static_cast<uint32_t>(id);
}
constexpr bool isControlPort(uint32_t port) {
    return port >= kFirstControlPort && port < kPortCount;
}
constexpr int parameterOfControlPort(uint32_t port) {
    return static_cast<int>(port - kFirstControlPort);
}

} // namespace vantor::lv2
