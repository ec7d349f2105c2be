// State through effGetChunk and effSetChunk: every program, and edited values of every kind, come
// back bit for bit on a fresh instance; every rejected chunk form, and every mutation of a valid
// chunk that is rejected, leaves the instance exactly as it was.

#include "signal_source.h"
#include "stress_checks.h"

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace vantor::stress {

namespace {

constexpr int kEditedRounds = 200;
constexpr int kStateProgram = 5;
constexpr int kEditedGain = 3;          // InGain
constexpr int kEditedTiny = 40;         // band 4 Bias
constexpr int kEditedNegativeZero = 41; // band 4 Dyn

// A snapshot of what the host can read back: program index, parameter values and chunk text.
// Values are compared as bytes because == would call 0.0 and -0.0 equal and a NaN different from
// itself.
struct State {
    intptr_t program = 0;
    std::array<float, kParameterCount> values{};
    std::string chunk;

    bool sameAs(const State& other) const {
        return program == other.program &&
               std::memcmp(values.data(), other.values.data(), sizeof(values)) == 0 &&
               chunk == other.chunk;
    }
};

State stateOf(PluginHandle& plugin) {
    State state;
    state.program = plugin.dispatch(vst2::effGetProgram);
    for (int id = 0; id < kParameterCount; ++id) {
        state.values[static_cast<std::size_t>(id)] = plugin.getParameter(id);
    }
    state.chunk = plugin.chunk();
    return state;
}

// Shared by all the state checks and reported once at the end of checkState. It also counts
// read-backs of chunks the plug-in wrote, so it is not a count of malformed input alone.
struct ChunkTally {
    uint64_t tried = 0;
    uint64_t accepted = 0;
};

bool trySetChunk(PluginHandle& plugin, const std::string& text, ChunkTally& tally) {
    ++tally.tried;
    const bool accepted = plugin.setChunk(text);
    tally.accepted += accepted ? 1 : 0;
    return accepted;
}

// Loads the source's chunk into a newly opened instance, so a value the chunk failed to carry
// cannot match merely because it was still there from before. The source is only read and can go
// on to the next round.
void roundTrip(PluginModule& module, PluginHandle& source, StressReport& report, ChunkTally& tally,
               const std::string& where) {
    const State before = stateOf(source);
    PluginHandle fresh(module);
    const bool accepted = trySetChunk(fresh, before.chunk, tally);
    report.check(accepted, "a chunk the plug-in wrote is accepted", where);
    const State after = stateOf(fresh);
    report.check(after.program == before.program, "the chunk restores the program index", where);
    report.check(std::memcmp(after.values.data(), before.values.data(), sizeof(before.values)) == 0,
                 "the chunk restores all 47 values bit for bit", where);
}

// Mixes listed edge values with raw bit patterns. Only about a quarter of all patterns lie between
// 0 and 1 (sign clear, exponent field below 127: 127 of 512 cases), and exact edges such as 1.0 or
// -0.0 would hardly ever turn up by chance.
float editedValue(Random& random) {
    constexpr float kEdges[] = {0.0f,
                                -0.0f,
                                1.0f,
                                0.99999994f,
                                std::numeric_limits<float>::denorm_min(),
                                std::numeric_limits<float>::min(),
                                1e-40f,
                                1e-5f,
                                0.001f,
                                0.1f,
                                1.0f / 3.0f};
    if (random.chance(0.3)) {
        return kEdges[random.below(static_cast<int>(std::size(kEdges)))];
    }
    float value = 0.0f;
    // The upper half of the 64-bit draw becomes the bits of the float, so negative numbers, huge
    // numbers, infinities and NaN all reach setParameter.
    const auto bits = static_cast<uint32_t>(random.next() >> 32);
    std::memcpy(&value, &bits, sizeof(value));
    // Any bit pattern; the plug-in sanitizes, the chunk must carry whatever it stored.
    return value;
}

// The prefix "VANTORDRIVE_V2:" is 15 characters long, so the search from 15 skips its colon and
// finds the one after the program index. In "VANTORDRIVE_V2:5:0.25,..." that colon is at 16, and
// the text from 17 up to the next comma is replaced.
std::string withFirstValue(const std::string& valid, const std::string& replacement) {
    const std::size_t start = valid.find(':', 15) + 1;
    const std::size_t end = valid.find(',', start);
    return valid.substr(0, start) + replacement + valid.substr(end);
}

// Builds each form from a chunk the plug-in has just written, changing one thing at a time where
// it can, so that a rejection points to that one defect. The chunk must have the prefix, index and
// comma-terminated values that the offsets here assume.
std::vector<std::string> rejectedForms(const std::string& valid) {
    const std::size_t valuesStart = valid.find(':', 15) + 1;
    const std::string values = valid.substr(valuesStart);
    std::string tooLong = valid;
    tooLong.resize(16385, '0');
    std::string spaced = valid.substr(0, valuesStart);
    for (const char c : values) {
        spaced += c;
        if (c == ',') {
            spaced += ' ';
        }
    }
    std::string embeddedZero = valid;
    // A std::string keeps its full length across the zero byte, so the values behind it are still
    // handed over. A reader that stopped at the zero would see a shortened first value.
    embeddedZero[valuesStart + 1] = '\0';
    // The search starts at size - 2 to pass over the closing comma. "a,b,c," becomes "a,b,": one
    // value too few, but still properly terminated.
    const std::string withoutLast = valid.substr(0, valid.rfind(',', valid.size() - 2) + 1);
    // Among these, 72 is the first index past the last program, 2147483648 is one more than a
    // 32-bit int holds, and 1e-50 and 1e40 fall outside the range of float at either end.
    // Appending "0.5," gives one value too many.
    return {
        "",
        "V",
        valid.substr(0, 14),
        "VANTORDRIVE_V2:",
        "VANTORDRIVE_V2:0",
        "VANTORDRIVE_V2:0:",
        tooLong,
        "VANTORDRIVE_V3:" + valid.substr(15),
        "VANTORDRIVE_v2:" + valid.substr(15),
        "XANTORDRIVE_V2:" + valid.substr(15),
        "VANTORDRIVE_V2:72:" + values,
        "VANTORDRIVE_V2:-1:" + values,
        "VANTORDRIVE_V2:2147483648:" + values,
        "VANTORDRIVE_V2::" + values,
        "VANTORDRIVE_V2:+1:" + values,
        "VANTORDRIVE_V2: 1:" + values,
        "VANTORDRIVE_V2:1;" + values,
        valid + "0.5,",
        valid + "x",
        valid + ",",
        withoutLast,
        spaced,
        embeddedZero,
        withFirstValue(valid, "+0.5"),
        withFirstValue(valid, "1.5"),
        withFirstValue(valid, "-0.1"),
        withFirstValue(valid, "nan"),
        withFirstValue(valid, "inf"),
        withFirstValue(valid, "-inf"),
        withFirstValue(valid, "1e-50"),
        withFirstValue(valid, "1e40"),
        withFirstValue(valid, ""),
        withFirstValue(valid, " 0.5"),
        withFirstValue(valid, "0x1p-1"),
        withFirstValue(valid, "0.5 "),
        withFirstValue(valid, "."),
        withFirstValue(valid, "-"),
        withFirstValue(valid, "e5"),
    };
}

void checkRejectedForms(PluginHandle& plugin, StressReport& report, ChunkTally& tally) {
    const std::vector<std::string> forms = rejectedForms(plugin.chunk());
    // Taken once for all the forms, since none may change anything. If one does, the state checks
    // of later forms can fail as well, so look at the first failure.
    const State before = stateOf(plugin);
    for (std::size_t i = 0; i < forms.size(); ++i) {
        const bool accepted = trySetChunk(plugin, forms[i], tally);
        // The number is the position in the list from rejectedForms, so inserting a form there
        // renumbers the ones after it.
        const std::string where = "form " + std::to_string(i) + ": " + forms[i].substr(0, 40);
        report.check(!accepted, "malformed chunks are rejected", where);
        report.check(stateOf(plugin).sameAs(before), "a rejected chunk changes nothing", where);
    }
    // Lengths that do not match the data: zero, negative, and short of the end.
    const std::string& valid = before.chunk;
    for (const intptr_t length : {intptr_t{0}, intptr_t{-1}, intptr_t{-100000}, intptr_t{14}}) {
        // Counted by hand because trySetChunk takes a whole string and cannot express a length
        // that disagrees with it, nor a null pointer.
        ++tally.tried;
        const intptr_t answer =
            plugin.dispatch(vst2::effSetChunk, 0, length, const_cast<char*>(valid.data()));
        report.check(answer == 0, "a chunk with a bad length is rejected",
                     "length " + std::to_string(length));
    }
    // The length is a plausible 100, so only the null pointer can be the reason for the refusal.
    ++tally.tried;
    report.check(plugin.dispatch(vst2::effSetChunk, 0, 100, nullptr) == 0,
                 "a null chunk is rejected");
    report.check(stateOf(plugin).sameAs(before), "a rejected chunk changes nothing", "bad lengths");
}

// Makes one to four random edits, each replacing, inserting or erasing one character. The result
// may still be valid, or even equal to the input when a character is replaced by itself, so
// callers must allow for acceptance.
std::string mutated(const std::string& valid, Random& random) {
    std::string text = valid;
    const int edits = 1 + random.below(4);
    constexpr char kAlphabet[] = "0123456789.,:-+eE VANTORDRIVE_V12\x00\xff";
    for (int e = 0; e < edits && !text.empty(); ++e) {
        const std::size_t at =
            static_cast<std::size_t>(random.below(static_cast<int>(text.size())));
        // sizeof counts past the zero byte inside the alphabet, where strlen would stop and lose
        // both it and 0xff. The 1 taken off is the literal's own terminator.
        const char c = kAlphabet[random.below(static_cast<int>(sizeof(kAlphabet) - 1))];
        switch (random.below(3)) {
        case 0:
            text[at] = c;
            break;
        case 1:
            text.insert(at, 1, c);
            break;
        default:
            text.erase(at, 1);
            break;
        }
    }
    return text;
}

void checkMutations(PluginHandle& plugin, StressReport& report, ChunkTally& tally,
                    const StressSettings& settings) {
    // A different constant from the one in checkState gives the mutations their own random
    // sequence from the same seed.
    Random random(settings.seed ^ 0xC4A7);
    // Counts mutated texts only; the shared tally also counts the read-back that follows each
    // accepted one.
    uint64_t accepted = 0;
    for (int m = 0; m < settings.chunkMutations; ++m) {
        plugin.dispatch(vst2::effSetProgram, 0, random.below(kProgramCount));
        plugin.setParameter(random.below(kParameterCount), -0.0f);
        // Taken after the program change and the edit, so whatever an earlier accepted mutation
        // left behind does not matter to the comparison.
        const State before = stateOf(plugin);
        const std::string text = mutated(before.chunk, random);
        if (!trySetChunk(plugin, text, tally)) {
            report.check(stateOf(plugin).sameAs(before), "a rejected mutation changes nothing",
                         text.substr(0, 60));
            continue;
        }
        ++accepted;
        const State after = stateOf(plugin);
        // What an accepted text should contain is not known here, so only the ranges are tested. A
        // NaN fails both comparisons and is caught, while -0.0 passes as equal to zero.
        bool clean = after.program >= 0 && after.program < kProgramCount;
        for (const float value : after.values) {
            clean = clean && value >= 0.0f && value <= 1.0f;
        }
        report.check(clean, "an accepted mutation leaves a valid state", text.substr(0, 60));
        report.check(trySetChunk(plugin, after.chunk, tally) && stateOf(plugin).sameAs(after),
                     "the state an accepted mutation left writes and reads back");
    }
    report.figure("state: mutated chunks accepted", static_cast<double>(accepted));
}

} // namespace

// Round trips come first, then the fixed malformed forms, then the mutations, which are the only
// step that may load foreign text into the source.
void checkState(PluginModule& module, StressReport& report, const StressSettings& settings) {
    ChunkTally tally;
    PluginHandle source(module);
    if (!report.check(source.valid(), "an instance opens")) {
        return;
    }
    for (int program = 0; program < kProgramCount; ++program) {
        source.dispatch(vst2::effSetProgram, 0, program);
        roundTrip(module, source, report, tally, "program " + std::to_string(program));
    }
    Random random(settings.seed ^ 0x57A7E);
    for (int round = 0; round < kEditedRounds; ++round) {
        source.dispatch(vst2::effSetProgram, 0, random.below(kProgramCount));
        for (int id = 0; id < kParameterCount; ++id) {
            // Decided separately for each parameter, so about half are edited and the rest keep
            // what they had, which mixes both sorts in one chunk.
            if (random.chance(0.5)) {
                source.setParameter(id, editedValue(random));
            }
        }
        roundTrip(module, source, report, tally, "edited round " + std::to_string(round));
    }

    // The state the rejected forms must leave alone: a program with edits, edge values included.
    source.dispatch(vst2::effSetProgram, 0, kStateProgram);
    source.setParameter(kEditedGain, 0.123456789f);
    source.setParameter(kEditedTiny, std::numeric_limits<float>::denorm_min());
    source.setParameter(kEditedNegativeZero, -0.0f);
    checkRejectedForms(source, report, tally);
    checkMutations(source, report, tally, settings);
    report.figure("state: chunks tried", static_cast<double>(tally.tried));
    report.figure("state: chunks accepted", static_cast<double>(tally.accepted));
}

} // namespace vantor::stress
