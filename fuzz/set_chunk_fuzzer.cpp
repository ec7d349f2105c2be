// effSetChunk of the loaded module on arbitrary bytes, through the VST ABI only: the answer is 1
// or 0; after 0 the instance is exactly as before; after 1 its own chunk restores the same state.

#include "fuzz_check.h"
#include "module/plugin_module.h"
#include "plugin/vst2_abi.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using vantor::fuzz::fuzzCheck;

// The test speaks only the plugin ABI, so both counts are repeated here and must match the module:
// a parameter count set too low would leave the remaining parameters unobserved.
constexpr int kParameterCount = 47;
constexpr int kProgramCount = 72;

// Set once in LLVMFuzzerInitialize, before the first input; the helpers below dereference it
// without a null check.
vst2::AEffect* effect = nullptr;

intptr_t dispatch(int32_t opcode, int32_t index, intptr_t value, void* ptr) {
    return effect->dispatcher(effect, opcode, index, value, ptr, 0.0f);
}

struct Observed {
    intptr_t program;
    std::array<float, kParameterCount> values;

    // Compares bits, not numbers: 0.0f and -0.0f differ here although == calls them equal, and a
    // NaN equals its own copy.
    bool operator==(const Observed& other) const {
        return program == other.program &&
               std::memcmp(values.data(), other.values.data(), sizeof(values)) == 0;
    }
};

Observed observe() {
    Observed seen{dispatch(vst2::effGetProgram, 0, 0, nullptr), {}};
    for (int id = 0; id < kParameterCount; ++id) {
        seen.values[static_cast<size_t>(id)] = effect->getParameter(effect, id);
    }
    return seen;
}

std::string currentChunk() {
    void* text = nullptr;
    const intptr_t length = dispatch(vst2::effGetChunk, 0, 0, &text);
    fuzzCheck(length > 0 && text != nullptr, "effGetChunk hands out a text");
    // Copied out so that the text stays as it was through the prepareState and setChunk calls that
    // follow.
    return std::string(static_cast<const char*>(text), static_cast<size_t>(length));
}

intptr_t setChunk(const void* data, size_t size) {
    return dispatch(vst2::effSetChunk, 0, static_cast<intptr_t>(size), const_cast<void*>(data));
}

// Derives the starting state from the first byte alone, so the same input can recreate it later. A
// byte of 200 picks program 200 % 72 = 56, then writes negative zero to parameter 56 % 47 = 9;
// empty input uses program 0 and parameter 0.
void prepareState(const uint8_t* data, size_t size) {
    const int program = size > 0 ? data[0] % kProgramCount : 0;
    dispatch(vst2::effSetProgram, 0, program, nullptr);
    effect->setParameter(effect, program % kParameterCount, -0.0f);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Loaded for the whole run: the instance lives until the process ends.
    static const vantor::test::PluginModule module(VANTOR_PLUGIN_PATH);
    fuzzCheck(module.loaded(), "the module loads and exports its entry point");
    effect = module.createInstance();
    fuzzCheck(effect != nullptr && effect->magic == vst2::kEffectMagic, "an instance opens");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    prepareState(data, size);
    const Observed before = observe();

    // An exact-size copy: the host's data has no terminating zero.
    const std::vector<uint8_t> bytes(data, data + size);
    const intptr_t answer = setChunk(bytes.data(), bytes.size());
    fuzzCheck(answer == 0 || answer == 1, "effSetChunk answers 1 or 0");
    const Observed after = observe();
    if (answer == 0) {
        fuzzCheck(after == before, "a rejected chunk changes nothing");
        return 0;
    }
    fuzzCheck(after.program >= 0 && after.program < kProgramCount, "a factory program is current");
    // NaN fails both comparisons, so this range check refuses it as well.
    for (const float value : after.values) {
        fuzzCheck(value >= 0.0f && value <= 1.0f, "loaded values lie within 0..1");
    }
    const std::string text = currentChunk();
    // Leaves the loaded state first; otherwise a second load that did nothing would still pass the
    // comparison below.
    prepareState(data, size);
    fuzzCheck(setChunk(text.data(), text.size()) == 1, "its own chunk is accepted");
    fuzzCheck(observe() == after, "its own chunk restores the same state");
    return 0;
}
