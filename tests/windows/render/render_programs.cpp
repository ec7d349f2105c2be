// Renders the same 10 s of stereo noise through every factory program of a VantorDrive module,
// loaded through the VST ABI only, by the tests' one module loader and host callback
// (tests/support/module). One source for both sides of the comparison:
//
//   render_programs <module>                  raw 32-bit floats to standard output: per program,
//                                             per block, left block then right block
//   render_programs <module> --compare FILE   renders here and compares with FILE ("-": standard
//                                             input) block by block; prints the largest
//                                             difference per program and overall; exit 1 when
//                                             any exceeds the limit or the other render is short

#include "module/plugin_module.h"
#include "plugin/vst2_abi.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

constexpr float kSampleRate = 44100.0f;
constexpr int32_t kBlockFrames = 512;
constexpr int32_t kSeconds = 10;
constexpr int64_t kFrames = static_cast<int64_t>(kSampleRate) * kSeconds;
constexpr double kLimit = 1e-5;

// xorshift32: integer steps, so both builds make bit-identical noise; samples in [-0.5, 0.5).
struct Noise {
    uint32_t state = 0x9E3779B9u;
    float next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(static_cast<int32_t>(state) >> 8) * (1.0f / 16777216.0f) * 0.5f;
    }
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 && !(argc == 4 && std::strcmp(argv[2], "--compare") == 0)) {
        std::fprintf(stderr, "usage: render_programs <module> [--compare FILE]\n");
        return 2;
    }
    const vantor::test::PluginModule module(argv[1]);
    if (!module.loaded()) {
        std::fprintf(stderr, "cannot load %s: %s\n", argv[1], module.error().c_str());
        return 2;
    }
    const bool comparing = argc == 4;
    std::FILE* other = nullptr;
    if (comparing) {
        other = std::strcmp(argv[3], "-") == 0 ? stdin : std::fopen(argv[3], "rb");
        if (other == nullptr) {
            std::fprintf(stderr, "cannot open %s\n", argv[3]);
            return 2;
        }
    }
#ifdef _WIN32
    // Raw bytes on standard output, no line-end translation.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stdin), _O_BINARY);
#endif

    vst2::AEffect* probe = module.createInstance();
    const int32_t programs = probe->numPrograms;
    vantor::test::closeInstance(probe);

    std::vector<float> in[2] = {std::vector<float>(kBlockFrames), std::vector<float>(kBlockFrames)};
    std::vector<float> out[2] = {std::vector<float>(kBlockFrames),
                                 std::vector<float>(kBlockFrames)};
    std::vector<float> theirs(2 * kBlockFrames);
    double overall = 0.0;
    int worstProgram = 0;
    bool shortInput = false;
    for (int32_t program = 0; program < programs && !shortInput; ++program) {
        vst2::AEffect* effect = module.createInstance();
        effect->dispatcher(effect, vst2::effSetSampleRate, 0, 0, nullptr, kSampleRate);
        effect->dispatcher(effect, vst2::effSetBlockSize, 0, kBlockFrames, nullptr, 0.0f);
        effect->dispatcher(effect, vst2::effSetProgram, 0, program, nullptr, 0.0f);
        effect->dispatcher(effect, vst2::effMainsChanged, 0, 1, nullptr, 0.0f);
        Noise noise;
        double largest = 0.0;
        for (int64_t done = 0; done < kFrames; done += kBlockFrames) {
            const auto frames =
                static_cast<int32_t>(std::min<int64_t>(kBlockFrames, kFrames - done));
            for (int32_t i = 0; i < frames; ++i) {
                in[0][static_cast<std::size_t>(i)] = noise.next();
                in[1][static_cast<std::size_t>(i)] = noise.next();
            }
            float* inputs[2] = {in[0].data(), in[1].data()};
            float* outputs[2] = {out[0].data(), out[1].data()};
            effect->processReplacing(effect, inputs, outputs, frames);
            const auto count = static_cast<std::size_t>(frames);
            if (!comparing) {
                std::fwrite(out[0].data(), sizeof(float), count, stdout);
                std::fwrite(out[1].data(), sizeof(float), count, stdout);
                continue;
            }
            if (std::fread(theirs.data(), sizeof(float), 2 * count, other) != 2 * count) {
                shortInput = true;
                break;
            }
            for (std::size_t channel = 0; channel < 2; ++channel) {
                for (std::size_t i = 0; i < count; ++i) {
                    const double difference = std::fabs(static_cast<double>(out[channel][i]) -
                                                        theirs[channel * count + i]);
                    // A NaN on either side counts as the largest difference there is.
                    largest = std::isnan(difference) ? INFINITY : std::max(largest, difference);
                }
            }
        }
        vantor::test::closeInstance(effect);
        if (comparing) {
            std::printf("program %2d: largest difference %.3g\n", program, largest);
            if (largest > overall) {
                overall = largest;
                worstProgram = program;
            }
        }
    }
    if (!comparing) {
        std::fflush(stdout);
        return 0;
    }
    if (shortInput) {
        std::printf("the other render ended early\n");
        return 1;
    }
    std::printf("largest difference over %d programs: %.3g (program %d), limit %.0e\n", programs,
                overall, worstProgram, kLimit);
    return overall < kLimit ? 0 : 1;
}
