#include "reference_host.h"

#include <algorithm>

namespace vantor::host::test {

ReferenceHost::ReferenceHost(const std::string& modulePath)
    : module(modulePath), effect(module.createInstance()) {
    if (effect != nullptr) {
        dispatch(vst2::effOpen);
    }
}

// The instance goes before the module that holds its code.
ReferenceHost::~ReferenceHost() {
    if (effect != nullptr) {
        dispatch(vst2::effClose);
    }
}

intptr_t ReferenceHost::dispatch(int32_t opcode, int32_t index, intptr_t value, void* ptr,
                                 float opt) {
    return effect->dispatcher(effect, opcode, index, value, ptr, opt);
}

void ReferenceHost::prepare(float rate, int blockSize) {
    dispatch(vst2::effSetSampleRate, 0, 0, nullptr, rate);
    dispatch(vst2::effSetBlockSize, 0, blockSize);
}

bool ReferenceHost::setChunk(const std::string& chunk) {
    std::string copy = chunk;
    return dispatch(vst2::effSetChunk, 0, static_cast<intptr_t>(copy.size()), copy.data()) != 0;
}

std::string ReferenceHost::chunk() {
    void* data = nullptr;
    const intptr_t length = dispatch(vst2::effGetChunk, 0, 0, &data);
    return length > 0 && data != nullptr
               ? std::string(static_cast<const char*>(data), static_cast<std::size_t>(length))
               : std::string();
}

void ReferenceHost::setProgram(int index) {
    dispatch(vst2::effSetProgram, 0, index);
}

std::string ReferenceHost::programName(int index) {
    char name[256] = {};
    dispatch(vst2::effGetProgramNameIndexed, index, 0, name);
    return name;
}

void ReferenceHost::setParameter(int index, float value) {
    effect->setParameter(effect, index, value);
}

float ReferenceHost::parameter(int index) const {
    return effect->getParameter(effect, index);
}

int ReferenceHost::parameterIndex(const std::string& name) {
    for (int i = 0; i < effect->numParams; ++i) {
        char text[256] = {};
        dispatch(vst2::effGetParamName, i, 0, text);
        if (name == text) {
            return i;
        }
    }
    return -1;
}

TestAudio ReferenceHost::render(const TestAudio& input, int blockSize, int tailFrames) {
    const int channels = input.channels;
    const int64_t total = input.frames() + tailFrames;
    std::vector<float> inL(static_cast<std::size_t>(blockSize));
    std::vector<float> inR(inL.size());
    std::vector<float> outL(inL.size());
    std::vector<float> outR(inL.size());
    float* inputs[] = {inL.data(), inR.data()};
    float* outputs[] = {outL.data(), outR.data()};

    TestAudio output;
    output.rate = input.rate;
    output.channels = channels;
    output.samples.reserve(static_cast<std::size_t>(total * channels));
    dispatch(vst2::effMainsChanged, 0, 1);
    for (int64_t start = 0; start < total; start += blockSize) {
        const int frames = static_cast<int>(std::min<int64_t>(blockSize, total - start));
        for (int i = 0; i < frames; ++i) {
            const int64_t frame = start + i;
            const bool fromInput = frame < input.frames();
            const std::size_t base = static_cast<std::size_t>(frame * channels);
            inL[static_cast<std::size_t>(i)] = fromInput ? input.samples[base] : 0.0f;
            inR[static_cast<std::size_t>(i)] =
                fromInput ? input.samples[base + (channels > 1 ? 1 : 0)] : 0.0f;
        }
        effect->processReplacing(effect, inputs, outputs, frames);
        for (int i = 0; i < frames; ++i) {
            const std::size_t s = static_cast<std::size_t>(i);
            if (channels == 1) {
                output.samples.push_back(0.5f * (outL[s] + outR[s]));
            } else {
                output.samples.push_back(outL[s]);
                output.samples.push_back(outR[s]);
            }
        }
    }
    dispatch(vst2::effMainsChanged, 0, 0);
    return output;
}

} // namespace vantor::host::test
