#pragma once
// Audio material for the tests and file access through libsndfile.

#include <cstdint>
#include <string>
#include <vector>

namespace vantor::host::test {

struct TestAudio {
    int rate = 0;
    int channels = 0;
    std::vector<float> samples; // interleaved

    int64_t frames() const {
        return channels == 0 ? 0 : static_cast<int64_t>(samples.size()) / channels;
    }
};

// A deterministic mix of tones, a decaying burst and noise, loud enough to drive a saturator.
TestAudio makeTestSignal(int rate, int channels, double seconds);

// Writes 32-bit float WAV; false when the file cannot be written.
bool writeFloatWav(const std::string& path, const TestAudio& audio);

// Reads any file libsndfile can; channels 0 when it cannot.
TestAudio readAudio(const std::string& path);

} // namespace vantor::host::test
