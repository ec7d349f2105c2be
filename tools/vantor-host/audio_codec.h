#pragma once
// The audio file codec behind AudioFileReader and AudioFileWriter. Each build has one: libsndfile
// on Linux (audio_codec_sndfile.cpp), the host's own WAV codec on Windows (audio_codec_wav.cpp),
// since no libsndfile is packaged for the Windows toolchain. The readers and writers above it
// check files and compose the rest of the messages alike for both.

#include "command_line.h"
#include "host_status.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vantor::host {

enum class AudioContainer {
    kWav,
    kFlac,
};

// A container and an encoding resolved from the output path and --encoding.
struct OutputFormat {
    AudioContainer container = AudioContainer::kWav;
    SampleEncoding encoding = SampleEncoding::kFloat32; // never kByExtension once chosen
    std::string description;
};

// The formats this build reads and whether it writes FLAC, for the messages and the usage text.
extern const char* const kReadableFormats;
extern const bool kWritesFlac;

class AudioDecoder {
public:
    virtual ~AudioDecoder() = default;
    virtual int channels() const = 0;
    virtual int sampleRate() const = 0;
    virtual int64_t frames() const = 0;
    // Up to `frames` interleaved frames, integer samples scaled to -1..1; fewer at the end, or
    // when reading fails, which error() then describes.
    virtual int64_t read(float* interleaved, int64_t frames) = 0;
    virtual const std::string& error() const = 0;
};

class AudioEncoder {
public:
    virtual ~AudioEncoder() = default;
    // Integer encodings clip overs instead of wrapping them around.
    virtual HostStatus write(const float* interleaved, int64_t frames) = 0;
    // The file is complete only when this succeeds.
    virtual HostStatus finish() = 0;
};

// `path` is known to be a readable regular file.
HostStatus openAudioDecoder(const std::string& path, std::unique_ptr<AudioDecoder>& decoder);
// `displayPath` names the file in messages (`path` may be a temporary one).
HostStatus openAudioEncoder(const std::string& path, const std::string& displayPath,
                            const OutputFormat& format, int sampleRate, int channels,
                            std::unique_ptr<AudioEncoder>& encoder);

} // namespace vantor::host
