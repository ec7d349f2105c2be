#include "audio_file_reader.h"

#include "host_files.h"

namespace vantor::host {

HostStatus AudioFileReader::open(const std::string& filePath) {
    decoder.reset();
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
    return openAudioDecoder(filePath, decoder);
}

int64_t AudioFileReader::read(float* interleaved, int64_t frames) {
    if (!decoder || frames <= 0) {
        return 0;
    }
    return decoder->read(interleaved, frames);
}

} // namespace vantor::host
