// The instance's chunk load on arbitrary bytes: a rejected text changes nothing at all (program,
// browser category, every value bit for bit); an accepted one leaves exactly its contents.

#include "fuzz_check.h"
#include "instance/plugin_instance.h"
#include "state/state_chunk.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using vantor::fuzz::fuzzCheck;

struct Observed {
    int program;
    int category;
    vantor::ParameterValues values;

    bool operator==(const Observed& other) const {
        return program == other.program && category == other.category &&
               std::memcmp(values.data(), other.values.data(), sizeof(values)) == 0;
    }
};

Observed observe(const vantor::PluginInstance& instance) {
    return {instance.currentProgram(), instance.editor().browser.category,
            instance.parameterValues()};
}

vantor::PluginInstance& fuzzedInstance() {
    static vantor::PluginInstance instance{vantor::HostLink()}; // no host to report to
    return instance;
}

// Vary the state the text is applied to, so "unchanged" is checked against many states, edge
// values included.
void prepareState(vantor::PluginInstance& instance, const uint8_t* data, size_t size) {
    const int program =
        size > 0 ? data[size - 1] % static_cast<int>(instance.programs().size()) : 0;
    instance.selectProgram(program);
    instance.setParameter(program % vantor::model::kParameterCount, -0.0f);
    instance.setParameter((program + 1) % vantor::model::kParameterCount, 1e-40f);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vantor::PluginInstance& instance = fuzzedInstance();
    prepareState(instance, data, size);
    const Observed before = observe(instance);

    const std::vector<uint8_t> bytes(data, data + size);
    const bool accepted = instance.applyStateChunk(bytes.data(), bytes.size());
    const Observed after = observe(instance);

    const auto expected = vantor::state::parseStateChunk(
        bytes.data(), bytes.size(), static_cast<int>(instance.programs().size()));
    fuzzCheck(accepted == expected.has_value(), "the instance accepts what the parser accepts");
    if (!accepted) {
        fuzzCheck(after == before, "a rejected text changes nothing");
        return 0;
    }
    fuzzCheck(after.program == expected->program, "the text's program becomes current");
    fuzzCheck(after.category == instance.programs()[static_cast<size_t>(after.program)].category,
              "the browser shows the program's category");
    fuzzCheck(std::memcmp(after.values.data(), expected->values.data(), sizeof(after.values)) == 0,
              "the text's values are stored bit for bit");

    // What the instance now writes loads back into the same state.
    const std::string text = instance.buildStateChunk();
    prepareState(instance, data, size);
    fuzzCheck(instance.applyStateChunk(text.data(), text.size()), "its own chunk is accepted");
    fuzzCheck(observe(instance) == after, "its own chunk restores the same state");
    return 0;
}
