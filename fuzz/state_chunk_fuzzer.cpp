// The chunk parser on arbitrary bytes: it must never read past the given length, and whatever it
// accepts must be a state the instance can hold and write back unchanged.

#include "fuzz_check.h"
#include "model/parameter_mapping.h"
#include "reference_chunk.h"
#include "state/factory_table.h"
#include "state/state_chunk.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using vantor::fuzz::fuzzCheck;

bool sameBits(const vantor::state::ChunkContents& a, const vantor::state::ChunkContents& b) {
    return a.program == b.program &&
           std::memcmp(a.values.data(), b.values.data(), sizeof(a.values)) == 0;
}

bool sameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof(a)) == 0;
}

bool isEngineSelector(int id) {
    return vantor::model::isBandParameter(id) &&
           vantor::model::slotOfParameter(id) == vantor::model::kSlotTyp;
}

// The product's reading agrees with the reference reading wherever the reference is sure.
void compareWithReference(const std::vector<uint8_t>& bytes,
                          const std::optional<vantor::state::ChunkContents>& contents) {
    using vantor::fuzz::ReferenceVerdict;
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const vantor::fuzz::ReferenceChunk reference =
        vantor::fuzz::referenceReadChunk(text, vantor::state::kFactoryProgramCount);
    if (reference.verdict == ReferenceVerdict::Unsure) {
        return;
    }
    fuzzCheck(contents.has_value() == (reference.verdict == ReferenceVerdict::Accept),
              "accepts exactly what the reference reading accepts");
    if (!contents) {
        return;
    }
    fuzzCheck(contents->program == reference.program, "program index as the reference reads it");
    constexpr int kOldEngineSteps = 8;
    for (int id = 0; id < vantor::model::kParameterCount; ++id) {
        float expected = reference.values[static_cast<size_t>(id)];
        if (reference.version1 && isEngineSelector(id)) {
            expected =
                vantor::model::engineValue(vantor::model::engineIndex(expected, kOldEngineSteps));
        }
        fuzzCheck(sameBits(contents->values[static_cast<size_t>(id)], expected),
                  "values as the reference reads them");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An exact-size copy, so that AddressSanitizer sees any read past the end.
    const std::vector<uint8_t> bytes(data, data + size);
    const auto contents = vantor::state::parseStateChunk(bytes.data(), bytes.size(),
                                                         vantor::state::kFactoryProgramCount);
    compareWithReference(bytes, contents);
    if (!contents) {
        return 0;
    }
    fuzzCheck(size >= vantor::state::kChunkMinBytes && size <= vantor::state::kChunkMaxBytes,
              "accepted text within the size limits");
    fuzzCheck(contents->program >= 0 && contents->program < vantor::state::kFactoryProgramCount,
              "accepted program index is a factory program");
    for (const float value : contents->values) {
        fuzzCheck(std::isfinite(value) && value >= 0.0f && value <= 1.0f,
                  "accepted values are finite and within 0..1");
    }

    // Writing the accepted state and reading it back reproduces it bit for bit, and writing it
    // again gives the same text.
    const std::string text = vantor::state::buildStateChunk(contents->program, contents->values);
    const auto reread = vantor::state::parseStateChunk(text.data(), text.size(),
                                                       vantor::state::kFactoryProgramCount);
    fuzzCheck(reread.has_value(), "written text is accepted");
    fuzzCheck(sameBits(*contents, *reread), "written text reads back bit for bit");
    fuzzCheck(vantor::state::buildStateChunk(reread->program, reread->values) == text,
              "written text is stable");

    // A program count the index does not reach rejects the text.
    fuzzCheck(
        !vantor::state::parseStateChunk(bytes.data(), bytes.size(), contents->program).has_value(),
        "index at or above the program count is rejected");
    return 0;
}
