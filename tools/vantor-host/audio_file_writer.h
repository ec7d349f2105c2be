#pragma once
// Writes interleaved 32-bit float frames to a WAV or FLAC file.

#include "audio_codec.h"
#include "command_line.h"
#include "host_status.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vantor::host {

// The format for an output path, from its extension (.wav or .flac) and the requested
// encoding. FLAC holds integer samples only, so it defaults to 24 bits and refuses float.
HostStatus chooseOutputFormat(const std::string& path, SampleEncoding encoding,
                              OutputFormat& format);

class AudioFileWriter {
public:
    // `displayPath` names the file in messages (the file itself may be a temporary one).
    HostStatus open(const std::string& path, const std::string& displayPath,
                    const OutputFormat& format, int sampleRate, int channels);
    HostStatus write(const float* interleaved, int64_t frames);
    // Finishes the file (headers, FLAC frames); the file is complete only when this succeeds.
    HostStatus close();

private:
    std::unique_ptr<AudioEncoder> encoder;
};

} // namespace vantor::host
