#include "audio_file_writer.h"

#include <algorithm>
#include <cctype>

namespace vantor::host {

namespace {

std::string lowerCaseExtension(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\"); // either separator on Windows
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return {};
    }
    std::string extension = path.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

} // namespace

HostStatus chooseOutputFormat(const std::string& path, SampleEncoding encoding,
                              OutputFormat& format) {
    const std::string extension = lowerCaseExtension(path);
    const bool flac = extension == "flac";
    if (!flac && extension != "wav") {
        return HostStatus::failure(ExitCode::kFileError,
                                   "output '" + path +
                                       "' must end in .wav or .flac (the format follows the "
                                       "extension)");
    }
    if (flac && encoding == SampleEncoding::kFloat32) {
        return HostStatus::failure(ExitCode::kFileError,
                                   "FLAC stores integer samples only; use --encoding pcm24 or "
                                   "pcm16, or write a .wav file");
    }
    if (encoding == SampleEncoding::kByExtension) {
        encoding = flac ? SampleEncoding::kPcm24 : SampleEncoding::kFloat32;
    }
    if (flac && !kWritesFlac) {
        return HostStatus::failure(ExitCode::kFileError,
                                   "this build of vantor-host writes WAV only (FLAC output "
                                   "needs the Linux build); write a .wav file");
    }
    format.container = flac ? AudioContainer::kFlac : AudioContainer::kWav;
    format.encoding = encoding;
    format.description = flac ? "FLAC" : "WAV";
    switch (encoding) {
    case SampleEncoding::kPcm16:
        format.description += " 16-bit";
        break;
    case SampleEncoding::kPcm24:
        format.description += " 24-bit";
        break;
    case SampleEncoding::kByExtension:
    case SampleEncoding::kFloat32:
        format.encoding = SampleEncoding::kFloat32;
        format.description += " 32-bit float";
        break;
    }
    return {};
}

HostStatus AudioFileWriter::open(const std::string& path, const std::string& displayPath,
                                 const OutputFormat& format, int sampleRate, int channels) {
    encoder.reset();
    return openAudioEncoder(path, displayPath, format, sampleRate, channels, encoder);
}

HostStatus AudioFileWriter::write(const float* interleaved, int64_t frames) {
    if (!encoder) {
        return HostStatus::failure(ExitCode::kRenderFailed, "output file is not open");
    }
    return encoder->write(interleaved, frames);
}

HostStatus AudioFileWriter::close() {
    if (!encoder) {
        return {};
    }
    HostStatus status = encoder->finish();
    encoder.reset();
    return status;
}

} // namespace vantor::host
