#pragma once
// Streams an audio file (the formats of the build's codec, audio_codec.h) as interleaved 32-bit
// float frames, integer formats scaled to -1..1.

#include "audio_codec.h"
#include "host_status.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vantor::host {

class AudioFileReader {
public:
    HostStatus open(const std::string& path);

    int channels() const { return decoder ? decoder->channels() : 0; }
    int sampleRate() const { return decoder ? decoder->sampleRate() : 0; }
    int64_t frames() const { return decoder ? decoder->frames() : 0; }

    // Reads up to `frames` frames into `interleaved`; returns the number read, 0 at the end.
    // A read error ends the stream early and shows in error().
    int64_t read(float* interleaved, int64_t frames);
    // Empty unless a read failed.
    const std::string& error() const { return decoder ? decoder->error() : noError; }

private:
    std::unique_ptr<AudioDecoder> decoder;
    std::string noError;
};

} // namespace vantor::host
