#pragma once
// Writes interleaved 32-bit float frames to a WAV or FLAC file.

#include "command_line.h"
#include "host_status.h"

#include <cstdint>
#include <string>

using SNDFILE = struct sf_private_tag;

namespace vantor::host {

struct OutputFormat {
    int libraryFormat = 0; // libsndfile's container and encoding bits
    std::string description;
};

// The format for an output path, from its extension (.wav or .flac) and the requested
// encoding. FLAC holds integer samples only, so it defaults to 24 bits and refuses float.
HostStatus chooseOutputFormat(const std::string& path, SampleEncoding encoding,
                              OutputFormat& format);

class AudioFileWriter {
public:
    AudioFileWriter() = default;
    ~AudioFileWriter();
    AudioFileWriter(const AudioFileWriter&) = delete;
    AudioFileWriter& operator=(const AudioFileWriter&) = delete;

    // `displayPath` names the file in messages (the file itself may be a temporary one).
    HostStatus open(const std::string& path, const std::string& displayPath,
                    const OutputFormat& format, int sampleRate, int channels);
    HostStatus write(const float* interleaved, int64_t frames);
    // Finishes the file (headers, FLAC frames); the file is complete only when this succeeds.
    HostStatus close();

private:
    SNDFILE* file = nullptr;
    std::string displayName;
};

} // namespace vantor::host
