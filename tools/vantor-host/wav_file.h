#pragma once
// The host's own WAV codec: 16-, 24- and 32-bit PCM and 32-bit float, in plain or extensible
// format chunks. It is the whole codec of the Windows build (audio_codec_wav.cpp) and is built on
// Linux too, where the tests hold it against libsndfile.

#include "audio_codec.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace vantor::host {

// The sample layouts the codec knows.
struct WavSampleFormat {
    bool isFloat = false;
    int bits = 0; // per sample: 16, 24 or 32
    int bytes() const { return bits / 8; }
};

class WavDecoder final : public AudioDecoder {
public:
    // A file of another kind, or of a sample layout not listed above, is refused (kFileError).
    static HostStatus open(const std::string& path, std::unique_ptr<AudioDecoder>& decoder);
    ~WavDecoder() override;
    WavDecoder(const WavDecoder&) = delete;
    WavDecoder& operator=(const WavDecoder&) = delete;

    int channels() const override { return channelCount; }
    int sampleRate() const override { return rate; }
    int64_t frames() const override { return frameCount; }
    int64_t read(float* interleaved, int64_t frames) override;
    const std::string& error() const override { return readError; }

private:
    WavDecoder() = default;

    std::FILE* file = nullptr;
    std::string path;
    WavSampleFormat sample;
    int channelCount = 0;
    int rate = 0;
    int64_t frameCount = 0;
    int64_t framesLeft = 0;
    std::vector<unsigned char> bytes;
    std::string readError;
};

class WavEncoder final : public AudioEncoder {
public:
    static HostStatus open(const std::string& path, const std::string& displayPath,
                           WavSampleFormat sample, int sampleRate, int channels,
                           std::unique_ptr<AudioEncoder>& encoder);
    ~WavEncoder() override;
    WavEncoder(const WavEncoder&) = delete;
    WavEncoder& operator=(const WavEncoder&) = delete;

    HostStatus write(const float* interleaved, int64_t frames) override;
    HostStatus finish() override;

private:
    WavEncoder() = default;
    HostStatus failed(const std::string& what);

    std::FILE* file = nullptr;
    std::string displayName;
    WavSampleFormat sample;
    int channelCount = 0;
    uint64_t dataBytes = 0;
    std::vector<unsigned char> bytes;
};

} // namespace vantor::host
