#pragma once
// Streams an audio file (any format libsndfile reads: WAV, FLAC, AIFF, OGG, ...) as interleaved
// 32-bit float frames, integer formats scaled to -1..1.

#include "host_status.h"

#include <cstdint>
#include <string>

using SNDFILE = struct sf_private_tag;

namespace vantor::host {

class AudioFileReader {
public:
    AudioFileReader() = default;
    ~AudioFileReader();
    AudioFileReader(const AudioFileReader&) = delete;
    AudioFileReader& operator=(const AudioFileReader&) = delete;

    HostStatus open(const std::string& path);

    int channels() const { return channelCount; }
    int sampleRate() const { return rate; }
    int64_t frames() const { return frameCount; }

    // Reads up to `frames` frames into `interleaved`; returns the number read, 0 at the end.
    // A read error ends the stream early and shows in error().
    int64_t read(float* interleaved, int64_t frames);
    // Empty unless a read failed.
    const std::string& error() const { return readError; }

private:
    void close();

    SNDFILE* file = nullptr;
    std::string path;
    int channelCount = 0;
    int rate = 0;
    int64_t frameCount = 0;
    std::string readError;
};

} // namespace vantor::host
