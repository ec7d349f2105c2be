#include "wav_file.h"

#include "host_files.h"

#include <cmath>
#include <cstring>

namespace vantor::host {

namespace {

constexpr uint16_t kPcmTag = 1;
constexpr uint16_t kFloatTag = 3;
// WAVE_FORMAT_EXTENSIBLE: the real tag is the first two bytes of the sub-format GUID.
constexpr uint16_t kExtensibleTag = 0xFFFE;
constexpr uint32_t kPlainFormatBytes = 16;
constexpr uint32_t kFloatFormatBytes = 18; // non-PCM chunks carry a (zero) extension size
constexpr uint32_t kExtensibleFormatBytes = 40;
constexpr std::size_t kSubFormatOffset = 24;
// Offsets of the sizes finish() fills in, for the two header layouts written.
constexpr long kRiffSizeOffset = 4;
constexpr long kPcmDataSizeOffset = 40;
constexpr long kFloatFactOffset = 46;
constexpr long kFloatDataSizeOffset = 54;
constexpr uint64_t kMaxRiffBytes = 0xFFFFFFFFull;
constexpr int kMaxChannels = 256;
const char* const kWavExpected = "not a WAV file of 16-, 24- or 32-bit PCM or 32-bit float samples";

uint32_t readLittle(const unsigned char* p, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = (value << 8) | p[i];
    }
    return value;
}

void putLittle(std::vector<unsigned char>& out, uint32_t value, int count) {
    for (int i = 0; i < count; ++i) {
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
    }
}

void putTag(std::vector<unsigned char>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<unsigned char>(tag[i]));
    }
}

bool readExactly(std::FILE* file, unsigned char* into, std::size_t count) {
    return std::fread(into, 1, count, file) == count;
}

// Skips `count` bytes by reading them: positions past 2 GiB are out of fseek's reach on Windows.
bool skipBytes(std::FILE* file, uint64_t count) {
    unsigned char scratch[4096];
    while (count > 0) {
        const std::size_t take =
            count < sizeof(scratch) ? static_cast<std::size_t>(count) : sizeof(scratch);
        if (!readExactly(file, scratch, take)) {
            return false;
        }
        count -= take;
    }
    return true;
}

float decodeSample(const unsigned char* p, WavSampleFormat sample) {
    if (sample.isFloat) {
        const uint32_t word = readLittle(p, 4);
        float value = 0.0f;
        std::memcpy(&value, &word, sizeof(value));
        return value;
    }
    // Sign-extend from the sample's top bit, then scale the full range to -1..1.
    const int shift = 32 - sample.bits;
    const auto value = static_cast<int32_t>(readLittle(p, sample.bytes()) << shift) >> shift;
    return static_cast<float>(std::ldexp(static_cast<double>(value), 1 - sample.bits));
}

void encodeSample(float value, WavSampleFormat sample, std::vector<unsigned char>& out) {
    if (sample.isFloat) {
        uint32_t word = 0;
        std::memcpy(&word, &value, sizeof(word));
        putLittle(out, word, 4);
        return;
    }
    const double full = std::ldexp(1.0, sample.bits - 1);
    const double scaled = static_cast<double>(value) * full;
    int64_t level = 0;
    if (scaled >= full - 1.0) {
        level = static_cast<int64_t>(full) - 1;
    } else if (scaled <= -full) {
        level = -static_cast<int64_t>(full);
    } else if (!std::isnan(scaled)) {
        level = std::llrint(scaled);
    }
    putLittle(out, static_cast<uint32_t>(level), sample.bytes());
}

bool knownSample(WavSampleFormat sample) {
    return sample.isFloat ? sample.bits == 32
                          : sample.bits == 16 || sample.bits == 24 || sample.bits == 32;
}

} // namespace

HostStatus WavDecoder::open(const std::string& filePath, std::unique_ptr<AudioDecoder>& decoder) {
    std::unique_ptr<WavDecoder> wav(new WavDecoder);
    wav->path = filePath;
    const auto refuse = [&](const std::string& problem) {
        return HostStatus::failure(ExitCode::kFileError, "cannot read '" + filePath +
                                                             "' as audio (" + kReadableFormats +
                                                             "): " + problem);
    };
    wav->file = openFile(filePath, "rb");
    if (wav->file == nullptr) {
        return refuse(lastSystemError());
    }
    unsigned char riff[12];
    if (!readExactly(wav->file, riff, sizeof(riff)) || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0) {
        return refuse("not a RIFF WAVE file");
    }
    bool haveFormat = false;
    for (;;) {
        unsigned char header[8];
        if (!readExactly(wav->file, header, sizeof(header))) {
            return refuse(haveFormat ? "no data chunk" : "no format chunk");
        }
        const uint32_t size = readLittle(header + 4, 4);
        if (std::memcmp(header, "fmt ", 4) == 0) {
            if (size < kPlainFormatBytes || size > 1024) {
                return refuse("malformed format chunk");
            }
            unsigned char format[1024];
            if (!readExactly(wav->file, format, size) || !skipBytes(wav->file, size & 1u)) {
                return refuse("malformed format chunk");
            }
            uint32_t tag = readLittle(format, 2);
            if (tag == kExtensibleTag && size >= kExtensibleFormatBytes) {
                tag = readLittle(format + kSubFormatOffset, 2);
            }
            wav->channelCount = static_cast<int>(readLittle(format + 2, 2));
            wav->rate = static_cast<int>(readLittle(format + 4, 4));
            wav->sample.isFloat = tag == kFloatTag;
            wav->sample.bits = static_cast<int>(readLittle(format + 14, 2));
            if ((tag != kPcmTag && tag != kFloatTag) || !knownSample(wav->sample)) {
                return refuse(kWavExpected);
            }
            if (wav->channelCount < 1 || wav->channelCount > kMaxChannels || wav->rate <= 0 ||
                wav->rate > static_cast<int>(kMaxRiffBytes >> 1)) {
                return refuse("malformed format chunk");
            }
            haveFormat = true;
        } else if (std::memcmp(header, "data", 4) == 0) {
            if (!haveFormat) {
                return refuse("the data chunk comes before the format chunk");
            }
            // A file cut short (or written by a recorder that never filled in the size) simply
            // ends early: read() stops at the end of the file.
            wav->frameCount = size / (static_cast<uint32_t>(wav->sample.bytes()) *
                                      static_cast<uint32_t>(wav->channelCount));
            wav->framesLeft = wav->frameCount;
            decoder = std::move(wav);
            return {};
        } else if (!skipBytes(wav->file, static_cast<uint64_t>(size) + (size & 1u))) {
            return refuse("no data chunk");
        }
    }
}

WavDecoder::~WavDecoder() {
    if (file != nullptr) {
        std::fclose(file);
    }
}

int64_t WavDecoder::read(float* interleaved, int64_t frames) {
    const int64_t wanted = frames < framesLeft ? frames : framesLeft;
    if (wanted <= 0) {
        return 0;
    }
    const std::size_t frameBytes = static_cast<std::size_t>(sample.bytes()) * channelCount;
    bytes.resize(static_cast<std::size_t>(wanted) * frameBytes);
    const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
    if (got < bytes.size() && std::ferror(file) != 0) {
        readError = "reading '" + path + "' failed: " + lastSystemError();
    }
    const auto count = static_cast<int64_t>(got / frameBytes);
    const std::size_t samples = static_cast<std::size_t>(count) * channelCount;
    for (std::size_t i = 0; i < samples; ++i) {
        interleaved[i] = decodeSample(bytes.data() + i * sample.bytes(), sample);
    }
    framesLeft = count < wanted ? 0 : framesLeft - count;
    return count;
}

HostStatus WavEncoder::open(const std::string& path, const std::string& displayPath,
                            WavSampleFormat sample, int sampleRate, int channels,
                            std::unique_ptr<AudioEncoder>& encoder) {
    if (!knownSample(sample) || channels < 1 || channels > kMaxChannels || sampleRate <= 0) {
        return HostStatus::failure(ExitCode::kFileError,
                                   "cannot write " + std::to_string(sample.bits) + "-bit WAV at " +
                                       std::to_string(sampleRate) + " Hz with " +
                                       std::to_string(channels) + " channels");
    }
    std::unique_ptr<WavEncoder> wav(new WavEncoder);
    wav->displayName = displayPath;
    wav->sample = sample;
    wav->channelCount = channels;
    wav->file = openFile(path, "wb");
    if (wav->file == nullptr) {
        return HostStatus::failure(ExitCode::kFileError,
                                   "cannot write '" + displayPath + "': " + lastSystemError());
    }
    // The header with empty sizes; finish() fills them in.
    const auto blockAlign = static_cast<uint32_t>(sample.bytes() * channels);
    std::vector<unsigned char> header;
    putTag(header, "RIFF");
    putLittle(header, 0, 4);
    putTag(header, "WAVE");
    putTag(header, "fmt ");
    putLittle(header, sample.isFloat ? kFloatFormatBytes : kPlainFormatBytes, 4);
    putLittle(header, sample.isFloat ? kFloatTag : kPcmTag, 2);
    putLittle(header, static_cast<uint32_t>(channels), 2);
    putLittle(header, static_cast<uint32_t>(sampleRate), 4);
    putLittle(header, static_cast<uint32_t>(sampleRate) * blockAlign, 4);
    putLittle(header, blockAlign, 2);
    putLittle(header, static_cast<uint32_t>(sample.bits), 2);
    if (sample.isFloat) {
        putLittle(header, 0, 2);
        putTag(header, "fact"); // required beside non-PCM formats: the frame count
        putLittle(header, 4, 4);
        putLittle(header, 0, 4);
    }
    putTag(header, "data");
    putLittle(header, 0, 4);
    if (std::fwrite(header.data(), 1, header.size(), wav->file) != header.size()) {
        return wav->failed("writing");
    }
    encoder = std::move(wav);
    return {};
}

WavEncoder::~WavEncoder() {
    if (file != nullptr) {
        std::fclose(file);
    }
}

HostStatus WavEncoder::failed(const std::string& what) {
    return HostStatus::failure(ExitCode::kRenderFailed,
                               what + " '" + displayName + "' failed: " + lastSystemError());
}

HostStatus WavEncoder::write(const float* interleaved, int64_t frames) {
    const std::size_t samples = static_cast<std::size_t>(frames) * channelCount;
    const uint64_t added = static_cast<uint64_t>(samples) * sample.bytes();
    if (dataBytes + added > kMaxRiffBytes - kFloatDataSizeOffset - 8) {
        return HostStatus::failure(ExitCode::kRenderFailed,
                                   "'" + displayName + "' would exceed the 4 GiB a WAV file holds");
    }
    bytes.clear();
    for (std::size_t i = 0; i < samples; ++i) {
        encodeSample(interleaved[i], sample, bytes);
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
        return failed("writing");
    }
    dataBytes += added;
    return {};
}

HostStatus WavEncoder::finish() {
    const bool pad = (dataBytes & 1u) != 0; // chunks keep an even length
    const long dataSizeAt = sample.isFloat ? kFloatDataSizeOffset : kPcmDataSizeOffset;
    const auto riffBytes = static_cast<uint32_t>(dataSizeAt + 4 - 8 + dataBytes + (pad ? 1 : 0));
    const uint64_t frameCount = dataBytes / (static_cast<uint64_t>(sample.bytes()) * channelCount);
    const auto patch = [this](long offset, uint32_t value) {
        std::vector<unsigned char> word;
        putLittle(word, value, 4);
        return std::fseek(file, offset, SEEK_SET) == 0 &&
               std::fwrite(word.data(), 1, word.size(), file) == word.size();
    };
    bool written = !pad || std::fputc(0, file) != EOF;
    written = written && patch(kRiffSizeOffset, riffBytes) &&
              patch(dataSizeAt, static_cast<uint32_t>(dataBytes)) &&
              (!sample.isFloat || patch(kFloatFactOffset, static_cast<uint32_t>(frameCount)));
    const bool closed = std::fclose(file) == 0;
    file = nullptr;
    if (!written || !closed) {
        return failed("finishing");
    }
    return {};
}

} // namespace vantor::host
