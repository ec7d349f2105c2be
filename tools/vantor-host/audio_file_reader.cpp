#include "audio_file_reader.h"

#include "host_files.h"

#include <sndfile.h>

namespace vantor::host {

AudioFileReader::~AudioFileReader() {
    close();
}

void AudioFileReader::close() {
    if (file != nullptr) {
        sf_close(file);
        file = nullptr;
    }
}

HostStatus AudioFileReader::open(const std::string& filePath) {
    close();
    path = filePath;
    switch (checkReadableFile(filePath)) {
    case FileCheck::kReadable:
        break;
    case FileCheck::kMissing:
        return HostStatus::failure(ExitCode::kFileError,
                                   "input file '" + filePath + "' does not exist");
    case FileCheck::kNotAFile:
        return HostStatus::failure(ExitCode::kFileError,
                                   "input '" + filePath + "' is not a regular file");
    case FileCheck::kUnreadable:
        return HostStatus::failure(ExitCode::kFileError, "cannot read input file '" + filePath +
                                                             "': " + lastSystemError());
    }
    SF_INFO info{};
    file = sf_open(filePath.c_str(), SFM_READ, &info);
    if (file == nullptr) {
        return HostStatus::failure(
            ExitCode::kFileError,
            "cannot read '" + filePath +
                "' as audio (WAV, FLAC, AIFF or OGG): " + sf_strerror(nullptr));
    }
    channelCount = info.channels;
    rate = info.samplerate;
    frameCount = info.frames;
    readError.clear();
    return {};
}

int64_t AudioFileReader::read(float* interleaved, int64_t frames) {
    if (file == nullptr || frames <= 0) {
        return 0;
    }
    const sf_count_t count = sf_readf_float(file, interleaved, frames);
    if (count < frames && sf_error(file) != SF_ERR_NO_ERROR) {
        readError = "reading '" + path + "' failed: " + sf_strerror(file);
    }
    return count;
}

} // namespace vantor::host
