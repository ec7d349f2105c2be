// The Windows codec: the host's own WAV reader and writer. The other formats of the Linux build
// come from libsndfile, which the Windows toolchain has no package of.
#include "audio_codec.h"
#include "wav_file.h"

namespace vantor::host {

const char* const kReadableFormats = "WAV; FLAC, AIFF and OGG need the Linux build";
const bool kWritesFlac = false;

HostStatus openAudioDecoder(const std::string& path, std::unique_ptr<AudioDecoder>& decoder) {
    return WavDecoder::open(path, decoder);
}

HostStatus openAudioEncoder(const std::string& path, const std::string& displayPath,
                            const OutputFormat& format, int sampleRate, int channels,
                            std::unique_ptr<AudioEncoder>& encoder) {
    WavSampleFormat sample;
    sample.isFloat = format.encoding == SampleEncoding::kFloat32;
    sample.bits = format.encoding == SampleEncoding::kPcm16   ? 16
                  : format.encoding == SampleEncoding::kPcm24 ? 24
                                                              : 32;
    return WavEncoder::open(path, displayPath, sample, sampleRate, channels, encoder);
}

} // namespace vantor::host
