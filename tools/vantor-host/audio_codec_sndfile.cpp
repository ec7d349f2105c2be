// The Linux codec: every format libsndfile reads; WAV and FLAC written through it.
#include "audio_codec.h"

#include <sndfile.h>

namespace vantor::host {

const char* const kReadableFormats = "WAV, FLAC, AIFF or OGG";
const bool kWritesFlac = true;

namespace {

int libraryFormat(const OutputFormat& format) {
    const int container =
        format.container == AudioContainer::kFlac ? SF_FORMAT_FLAC : SF_FORMAT_WAV;
    switch (format.encoding) {
    case SampleEncoding::kPcm16:
        return container | SF_FORMAT_PCM_16;
    case SampleEncoding::kPcm24:
        return container | SF_FORMAT_PCM_24;
    case SampleEncoding::kByExtension:
    case SampleEncoding::kFloat32:
        break;
    }
    return container | SF_FORMAT_FLOAT;
}

class SndfileDecoder final : public AudioDecoder {
public:
    SndfileDecoder(SNDFILE* opened, const SF_INFO& info, std::string filePath)
        : file(opened), format(info), path(std::move(filePath)) {}
    ~SndfileDecoder() override { sf_close(file); }
    SndfileDecoder(const SndfileDecoder&) = delete;
    SndfileDecoder& operator=(const SndfileDecoder&) = delete;

    int channels() const override { return format.channels; }
    int sampleRate() const override { return format.samplerate; }
    int64_t frames() const override { return format.frames; }
    const std::string& error() const override { return readError; }

    int64_t read(float* interleaved, int64_t frames) override {
        const sf_count_t count = sf_readf_float(file, interleaved, frames);
        if (count < frames && sf_error(file) != SF_ERR_NO_ERROR) {
            readError = "reading '" + path + "' failed: " + sf_strerror(file);
        }
        return count;
    }

private:
    SNDFILE* file;
    SF_INFO format;
    std::string path;
    std::string readError;
};

class SndfileEncoder final : public AudioEncoder {
public:
    SndfileEncoder(SNDFILE* opened, std::string displayPath)
        : file(opened), displayName(std::move(displayPath)) {}
    ~SndfileEncoder() override {
        if (file != nullptr) {
            sf_close(file);
        }
    }
    SndfileEncoder(const SndfileEncoder&) = delete;
    SndfileEncoder& operator=(const SndfileEncoder&) = delete;

    HostStatus write(const float* interleaved, int64_t frames) override {
        if (sf_writef_float(file, interleaved, frames) != frames) {
            return HostStatus::failure(ExitCode::kRenderFailed,
                                       "writing '" + displayName +
                                           "' failed: " + sf_strerror(file));
        }
        return {};
    }

    HostStatus finish() override {
        const int result = sf_close(file);
        file = nullptr;
        if (result != 0) {
            return HostStatus::failure(ExitCode::kRenderFailed,
                                       "finishing '" + displayName +
                                           "' failed: " + sf_error_number(result));
        }
        return {};
    }

private:
    SNDFILE* file;
    std::string displayName;
};

} // namespace

HostStatus openAudioDecoder(const std::string& path, std::unique_ptr<AudioDecoder>& decoder) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr) {
        return HostStatus::failure(ExitCode::kFileError, "cannot read '" + path + "' as audio (" +
                                                             kReadableFormats +
                                                             "): " + sf_strerror(nullptr));
    }
    decoder = std::make_unique<SndfileDecoder>(file, info, path);
    return {};
}

HostStatus openAudioEncoder(const std::string& path, const std::string& displayPath,
                            const OutputFormat& format, int sampleRate, int channels,
                            std::unique_ptr<AudioEncoder>& encoder) {
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = channels;
    info.format = libraryFormat(format);
    if (sf_format_check(&info) == 0) {
        return HostStatus::failure(ExitCode::kFileError,
                                   "cannot write " + format.description + " at " +
                                       std::to_string(sampleRate) + " Hz with " +
                                       std::to_string(channels) + " channels");
    }
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr) {
        return HostStatus::failure(ExitCode::kFileError,
                                   "cannot write '" + displayPath + "': " + sf_strerror(nullptr));
    }
    sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    encoder = std::make_unique<SndfileEncoder>(file, displayPath);
    return {};
}

} // namespace vantor::host
