// The host's own WAV codec (the whole codec of the Windows build) against libsndfile: what one
// writes the other reads back, sample for sample, in every sample layout the codec knows.

#include "audio_codec.h"
#include "home/scratch_folder.h"
#include "test_audio.h"
#include "wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace vantor::host::test {
namespace {

using vantor::test::ScratchFolder;

struct Layout {
    const char* name;
    SampleEncoding encoding;
    WavSampleFormat sample;
    int channels;
};

// An odd frame count, so that mono 24-bit data needs the pad byte.
constexpr int kRate = 22050;
constexpr double kSeconds = 0.1;

class WavCodec : public ::testing::TestWithParam<Layout> {
protected:
    // Overs at both ends, which integer layouts must clip rather than wrap.
    static TestAudio material(int channels) {
        TestAudio audio = makeTestSignal(kRate, channels, kSeconds);
        audio.samples[1] = 1.75f;
        audio.samples[2] = -3.0f;
        return audio;
    }
    // One step of the layout; for 32-bit ones the float's own precision.
    static float tolerance(const WavSampleFormat& sample) {
        return sample.isFloat ? 0.0f : std::max(std::ldexp(1.0f, 1 - sample.bits), 1.2e-7f);
    }
    static float expected(float value, const WavSampleFormat& sample) {
        return sample.isFloat ? value : std::clamp(value, -1.0f, 1.0f);
    }

    ScratchFolder scratch;
};

TEST_P(WavCodec, LibsndfileReadsWhatItWrites) {
    const Layout& layout = GetParam();
    const TestAudio audio = material(layout.channels);
    const std::string path = scratch.file("written.wav");
    std::unique_ptr<AudioEncoder> encoder;
    ASSERT_TRUE(WavEncoder::open(path, path, layout.sample, kRate, layout.channels, encoder).ok());
    // In two pieces, as a render writes block by block.
    const int64_t half = audio.frames() / 2;
    ASSERT_TRUE(encoder->write(audio.samples.data(), half).ok());
    ASSERT_TRUE(
        encoder->write(audio.samples.data() + half * layout.channels, audio.frames() - half).ok());
    ASSERT_TRUE(encoder->finish().ok());

    const TestAudio back = readAudio(path);
    ASSERT_EQ(back.channels, layout.channels);
    EXPECT_EQ(back.rate, kRate);
    ASSERT_EQ(back.samples.size(), audio.samples.size());
    for (std::size_t i = 0; i < audio.samples.size(); ++i) {
        ASSERT_NEAR(back.samples[i], expected(audio.samples[i], layout.sample),
                    tolerance(layout.sample))
            << "sample " << i;
    }
}

TEST_P(WavCodec, ReadsWhatLibsndfileWrites) {
    const Layout& layout = GetParam();
    const TestAudio audio = material(layout.channels);
    const std::string path = scratch.file("libsndfile.wav");
    OutputFormat format;
    format.encoding = layout.encoding;
    format.description = layout.name;
    std::unique_ptr<AudioEncoder> encoder;
    ASSERT_TRUE(openAudioEncoder(path, path, format, kRate, layout.channels, encoder).ok());
    ASSERT_TRUE(encoder->write(audio.samples.data(), audio.frames()).ok());
    ASSERT_TRUE(encoder->finish().ok());

    std::unique_ptr<AudioDecoder> decoder;
    ASSERT_TRUE(WavDecoder::open(path, decoder).ok());
    ASSERT_EQ(decoder->channels(), layout.channels);
    EXPECT_EQ(decoder->sampleRate(), kRate);
    ASSERT_EQ(decoder->frames(), audio.frames());
    std::vector<float> back(audio.samples.size() + layout.channels);
    // Asking for more than there is returns what there is, then nothing.
    ASSERT_EQ(decoder->read(back.data(), audio.frames() + 1), audio.frames());
    EXPECT_EQ(decoder->read(back.data(), 1), 0);
    EXPECT_TRUE(decoder->error().empty());
    for (std::size_t i = 0; i < audio.samples.size(); ++i) {
        ASSERT_NEAR(back[i], expected(audio.samples[i], layout.sample), tolerance(layout.sample))
            << "sample " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, WavCodec,
    ::testing::Values(Layout{"Pcm16Stereo", SampleEncoding::kPcm16, {false, 16}, 2},
                      Layout{"Pcm24Mono", SampleEncoding::kPcm24, {false, 24}, 1},
                      Layout{"FloatStereo", SampleEncoding::kFloat32, {true, 32}, 2},
                      Layout{"FloatMono", SampleEncoding::kFloat32, {true, 32}, 1}),
    [](const ::testing::TestParamInfo<Layout>& entry) { return std::string(entry.param.name); });

// Files the codec refuses, by their first bytes: each is a file error that says why.
struct Refusal {
    const char* name;
    std::string bytes;
    const char* reason;
};

std::string formatChunk(int tag, int bits) {
    const char chunk[] = {'f',
                          'm',
                          't',
                          ' ',
                          16,
                          0,
                          0,
                          0,
                          static_cast<char>(tag),
                          0,
                          1,
                          0,
                          0x44,
                          static_cast<char>(0xAC),
                          0,
                          0,
                          0,
                          0,
                          0,
                          0,
                          1,
                          0,
                          static_cast<char>(bits),
                          0};
    return {chunk, sizeof(chunk)};
}

const std::string kRiff("RIFF\x24\0\0\0WAVE", 12);
const std::string kData("data\0\0\0\0", 8);

class WavRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(WavRefusal, IsAFileErrorSayingWhy) {
    const ScratchFolder scratch;
    const std::string path = scratch.file("refused.wav");
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(GetParam().bytes.data(), 1, GetParam().bytes.size(), file);
    std::fclose(file);
    std::unique_ptr<AudioDecoder> decoder;
    const HostStatus status = WavDecoder::open(path, decoder);
    EXPECT_EQ(status.code(), ExitCode::kFileError);
    EXPECT_NE(status.message().find(GetParam().reason), std::string::npos) << status.message();
    EXPECT_EQ(decoder, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Files, WavRefusal,
    ::testing::Values(Refusal{"NotRiff", "OggS and then some", "not a RIFF WAVE file"},
                      Refusal{"EightBit", kRiff + formatChunk(1, 8) + kData, "not a WAV file of"},
                      Refusal{"Adpcm", kRiff + formatChunk(2, 16) + kData, "not a WAV file of"},
                      Refusal{"DataFirst", kRiff + kData + formatChunk(1, 16),
                              "before the format chunk"},
                      Refusal{"NoData", kRiff + formatChunk(1, 16), "no data chunk"}),
    [](const ::testing::TestParamInfo<Refusal>& entry) { return std::string(entry.param.name); });

} // namespace
} // namespace vantor::host::test
