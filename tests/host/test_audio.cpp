#include "test_audio.h"

#include <cmath>
#include <numbers>
#include <sndfile.h>

namespace vantor::host::test {

TestAudio makeTestSignal(int rate, int channels, double seconds) {
    constexpr double kTwoPi = 2.0 * std::numbers::pi;
    TestAudio audio;
    audio.rate = rate;
    audio.channels = channels;
    const auto frames = static_cast<std::size_t>(seconds * rate);
    audio.samples.resize(frames * static_cast<std::size_t>(channels));
    uint32_t noise = 12345u;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        for (int c = 0; c < channels; ++c) {
            noise = noise * 1664525u + 1013904223u;
            const double white = static_cast<double>(static_cast<int32_t>(noise)) / 2147483648.0;
            const double burst = std::exp(-std::fmod(t, 0.25) / 0.03);
            const double value = 0.35 * std::sin(kTwoPi * (70.0 + 15.0 * c) * t) +
                                 0.2 * std::sin(kTwoPi * 1250.0 * t + c) +
                                 0.15 * std::sin(kTwoPi * 7100.0 * t) + 0.25 * burst * white;
            audio.samples[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] =
                static_cast<float>(value);
        }
    }
    return audio;
}

bool writeFloatWav(const std::string& path, const TestAudio& audio) {
    SF_INFO info{};
    info.samplerate = audio.rate;
    info.channels = audio.channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr) {
        return false;
    }
    const sf_count_t written = sf_writef_float(file, audio.samples.data(), audio.frames());
    return sf_close(file) == 0 && written == audio.frames();
}

TestAudio readAudio(const std::string& path) {
    TestAudio audio;
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr) {
        return audio;
    }
    audio.rate = info.samplerate;
    audio.channels = info.channels;
    audio.samples.resize(static_cast<std::size_t>(info.frames) *
                         static_cast<std::size_t>(info.channels));
    const sf_count_t read = sf_readf_float(file, audio.samples.data(), info.frames);
    audio.samples.resize(static_cast<std::size_t>(read) * static_cast<std::size_t>(info.channels));
    sf_close(file);
    return audio;
}

} // namespace vantor::host::test
