#pragma once
// What a render reads: an audio file, or the built-in demo when no file is given.

#include "audio_file_reader.h"
#include "host_status.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vantor::host {

class SignalSource {
public:
    HostStatus openFile(const std::string& path);
    void openDemo(int sampleRate);

    int channels() const { return channelCount; }
    int sampleRate() const { return rate; }
    // Total frames, or 0 when the file does not say.
    int64_t frames() const { return frameCount; }
    // A name for messages and the summary.
    const std::string& name() const { return sourceName; }

    // Reads up to `frames` interleaved frames; 0 at the end.
    int64_t read(float* interleaved, int64_t frames);
    // Empty unless reading failed part-way.
    const std::string& error() const { return file.error(); }

private:
    AudioFileReader file;
    bool fromFile = false;
    std::vector<float> demo;
    std::size_t demoFrame = 0;
    int channelCount = 0;
    int rate = 0;
    int64_t frameCount = 0;
    std::string sourceName;
};

} // namespace vantor::host
