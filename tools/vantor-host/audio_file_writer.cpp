#include "audio_file_writer.h"

#include <algorithm>
#include <cctype>
#include <sndfile.h>

namespace vantor::host {

namespace {

std::string lowerCaseExtension(const std::string& path) {
    const std::size_t slash = path.rfind('/');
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
    const int container = flac ? SF_FORMAT_FLAC : SF_FORMAT_WAV;
    format.description = flac ? "FLAC" : "WAV";
    switch (encoding) {
    case SampleEncoding::kPcm16:
        format.libraryFormat = container | SF_FORMAT_PCM_16;
        format.description += " 16-bit";
        break;
    case SampleEncoding::kPcm24:
        format.libraryFormat = container | SF_FORMAT_PCM_24;
        format.description += " 24-bit";
        break;
    case SampleEncoding::kByExtension:
    case SampleEncoding::kFloat32:
        format.libraryFormat = container | SF_FORMAT_FLOAT;
        format.description += " 32-bit float";
        break;
    }
    return {};
}

AudioFileWriter::~AudioFileWriter() {
    if (file != nullptr) {
        sf_close(file);
    }
}

HostStatus AudioFileWriter::open(const std::string& path, const std::string& displayPath,
                                 const OutputFormat& format, int sampleRate, int channels) {
    displayName = displayPath;
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = channels;
    info.format = format.libraryFormat;
    if (sf_format_check(&info) == 0) {
        return HostStatus::failure(ExitCode::kFileError,
                                   "cannot write " + format.description + " at " +
                                       std::to_string(sampleRate) + " Hz with " +
                                       std::to_string(channels) + " channels");
    }
    file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr) {
        return HostStatus::failure(ExitCode::kFileError,
                                   "cannot write '" + displayPath + "': " + sf_strerror(nullptr));
    }
    // Integer files clip overs instead of wrapping them around.
    sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    return {};
}

HostStatus AudioFileWriter::write(const float* interleaved, int64_t frames) {
    if (file == nullptr) {
        return HostStatus::failure(ExitCode::kRenderFailed, "output file is not open");
    }
    if (sf_writef_float(file, interleaved, frames) != frames) {
        return HostStatus::failure(ExitCode::kRenderFailed,
                                   "writing '" + displayName + "' failed: " + sf_strerror(file));
    }
    return {};
}

HostStatus AudioFileWriter::close() {
    if (file == nullptr) {
        return {};
    }
    const int result = sf_close(file);
    file = nullptr;
    if (result != 0) {
        return HostStatus::failure(ExitCode::kRenderFailed,
                                   "finishing '" + displayName +
                                       "' failed: " + sf_error_number(result));
    }
    return {};
}

} // namespace vantor::host
