/*
 * Checks the factory presets from two sides: the authoring rows in physical units, and the
 * normalised records built from them. Tests that look at records go through a shared table built
 * on first use and compare it with expectations recomputed here from Hz, dB and engine numbers.
 * Tests that look at rows read them directly, because conversion clamps and would hide a bad
 * value. A last group feeds made-up rows and category numbers through the conversion and the
 * category lookup to pin down clamping, name cutting and null texts.
 */
#include "model/engine_list.h"
#include "model/parameter_ids.h"
#include "state/factory_presets.h"
#include "state/factory_table.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vantor {
namespace {

constexpr std::size_t kPrograms = 72;
// Nine categories of eight give the 72 of kPrograms, so the two constants have to change together.
constexpr int kProgramsPerCategory = 8;
// Program indices here are zero-based, one below the number printed in the name: index 23 is
// program "24".
constexpr std::size_t kRoomMicProgram = 23;   // "24 Room Mic Annihilate": the one stereo sub
constexpr std::size_t kDrumSmashProgram = 16; // "17 Parallel Drum Smash"
constexpr std::size_t kIronBusProgram = 70;   // "71 Iron Bus Parallel"
// Compared with a byte count, which equals a character count only because notes are also required
// to be printable ASCII.
constexpr std::size_t kNoteMaxChars = 84;

// Six decimals, as the crossover values are quoted.
constexpr float kSixDecimals = 5e-7f;

const std::vector<state::FactoryPreset>& table() {
    // Built once, on the first call, and then shared read-only by the tests. A test that needs a
    // fresh build has to call buildProgramTable() itself.
    static const std::vector<state::FactoryPreset> programs = state::buildProgramTable();
    return programs;
}

// The same conversion, written out from the authoring units so a slip in either the table or
// the builder shows up.
float expectedXOver1(float hz) {
    // Logarithmic over 40 to 500 Hz: 40 gives 0, 500 gives 1, and 140 gives ln 3.5 / ln 12.5 =
    // 0.496001. Nothing is clamped here, so the helper is only valid for frequencies inside the
    // range.
    return std::log(hz / 40.0f) / std::log(12.5f);
}
float expectedXOver2(float hz) {
    // The same law over 250 to 4000 Hz; 950 Hz gives ln 3.8 / ln 16 = 0.4815.
    return std::log(hz / 250.0f) / std::log(16.0f);
}
float expectedXOver3(float hz) {
    // The same law over 1500 to 14000 Hz; 4500 Hz gives ln 3 / ln 9.333333 = 0.491859.
    return std::log(hz / 1500.0f) / std::log(9.333333f);
}
float expectedInput(float db) {
    // Linear over -18 to +18 dB, so 0 dB sits at 0.5 and 1.5 dB at 19.5 / 36 = 0.541667.
    return (db + 18.0f) / 36.0f;
}
float expectedLevel(float db) {
    // Linear over -18 to +12 dB, used for both the master output and the band levels. The range is
    // lopsided, so 0 dB lands on 0.6 and not on 0.5.
    return (db + 18.0f) / 30.0f;
}
float expectedEngine(int engine) {
    // Aims at the middle of one of sixteen equal steps, which keeps the value clear of the step
    // edges. Engine 0 gives 0.03125 and engine 1 gives 0.09375.
    return (static_cast<float>(engine) + 0.5f) / 16.0f;
}

TEST(FactoryTable, HoldsSeventyTwoNumberedProgramsInNineCategoriesOfEight) {
    // Fatal on purpose: the loops below index up to kPrograms - 1 and would read past the end of a
    // shorter table.
    ASSERT_EQ(table().size(), kPrograms);

    // Table order is grouped by category, except that 52..55 (EXTREME & FX) follow FILTER & FLUX.
    struct Span {
        // Both ends are inclusive, which is why the fill loop runs with <=.
        std::size_t first, last;
        int category;
    };
    const std::array<Span, 10> spans{{
        {0, 7, state::kMasterAndBus},
        {8, 15, state::kSubAndBass},
        {16, 23, state::kDrumsAndPerc},
        {24, 31, state::kVocalsAndSynth},
        {32, 35, state::kExtremeAndFx},
        {36, 43, state::kClubBass2027},
        {44, 51, state::kFilterAndFlux},
        {52, 55, state::kExtremeAndFx},
        {56, 63, state::kWindingGrind},
        {64, 71, state::kScarletStudio},
    }};
    std::array<int, kPrograms> expectedCategory{};
    // No category is negative, so an index that the spans fail to cover shows up as a mismatch
    // instead of passing as category 0.
    expectedCategory.fill(-1);
    for (const Span& span : spans) {
        for (std::size_t i = span.first; i <= span.last; ++i) {
            expectedCategory[i] = span.category;
        }
    }

    std::array<int, state::kCategoryCount> perCategory{};
    std::set<std::string> names;
    for (std::size_t i = 0; i < kPrograms; ++i) {
        const state::FactoryPreset& p = table()[i];
        SCOPED_TRACE(p.name);
        EXPECT_EQ(p.category, expectedCategory[i]);
        ++perCategory[static_cast<std::size_t>(p.category)];

        char number[8];
        // Index 0 becomes "01 " and index 71 becomes "72 ". The trailing space is part of the
        // prefix, so a name with a longer number does not match.
        std::snprintf(number, sizeof number, "%02zu ", i + 1);
        // rfind with position 0 can match only at the very start of the name, which makes it a
        // prefix test.
        EXPECT_EQ(p.name.rfind(number, 0), 0u) << "programs are numbered in table order";
        EXPECT_LE(p.name.size(), static_cast<std::size_t>(state::kProgramNameMaxChars));
        EXPECT_TRUE(names.insert(p.name).second) << "duplicate name";
    }
    // The split category has to reach eight as well, from its two runs of four.
    for (int count : perCategory) {
        EXPECT_EQ(count, kProgramsPerCategory);
    }
}

TEST(FactoryTable, CutsLongNamesToTwentyThreeCharacters) {
    // The authored name has 24 characters, so exactly the final "h" is lost. The row itself keeps
    // the full text, as the third check shows; the cut happens during conversion.
    EXPECT_EQ(table()[19].name, "20 Breakbeat Tape Crunc");
    EXPECT_EQ(table()[66].name, "67 Transformer Drum Glu");
    EXPECT_EQ(std::string_view(state::kFactoryRows[19].name), "20 Breakbeat Tape Crunch");
    // Exactly 23 characters stays whole.
    EXPECT_EQ(table()[13].name, "14 Clean Sub CrushedTop");
}

TEST(FactoryTable, EveryRecordOversamplesClipsTheBusAndStartsUnsoloedAndUnmuted) {
    for (const state::FactoryPreset& p : table()) {
        SCOPED_TRACE(p.name);
        // Switches are stored as exactly 0 or 1, so these comparisons need no tolerance.
        EXPECT_EQ(p.values[model::kOversmp], 1.0f);
        EXPECT_EQ(p.values[model::kBusClip], 1.0f);
        for (int band = 0; band < model::kBandCount; ++band) {
            EXPECT_EQ(p.values[model::bandParameter(band, model::kSlotSolo)], 0.0f);
            EXPECT_EQ(p.values[model::bandParameter(band, model::kSlotMute)], 0.0f);
        }
        // Runs over the whole parameter array, so a newly added parameter is held to the 0 to 1
        // range without touching this test.
        for (float v : p.values) {
            EXPECT_TRUE(std::isfinite(v));
            EXPECT_GE(v, 0.0f);
            EXPECT_LE(v, 1.0f);
        }
    }
}

// The expected array is laid out in parameter id order: eleven global values, then nine per band
// in the order type, drive, bias, dyn, mix, level, width, solo, mute. Reordering the ids means
// reordering these rows. Band 3 alone holds 0.09375, the step of engine 1; the other bands hold
// engine 0.
TEST(FactoryTable, InitProgramIsTheCleanSlate) {
    // clang-format off
    const std::array<float, model::kParameterCount> expected{
        0.496001f, 0.481500f, 0.491859f, 0.5f, 0.5f, 1, 1, 0, 1, 1, 0.6f,
        0.03125f, 0, 0.5f, 0.5f, 1, 0.6f, 0.0f, 0, 0, // band 1
        0.03125f, 0, 0.5f, 0.5f, 1, 0.6f, 0.5f, 0, 0, // band 2
        0.09375f, 0, 0.5f, 0.5f, 1, 0.6f, 0.5f, 0, 0, // band 3
        0.03125f, 0, 0.5f, 0.5f, 1, 0.6f, 0.5f, 0, 0, // band 4
    };
    // clang-format on
    const state::FactoryPreset& init = table()[0];
    EXPECT_EQ(init.name, "01 Init 4-Band Clean");
    EXPECT_EQ(init.category, state::kMasterAndBus);
    EXPECT_EQ(init.note,
              "Bit-transparent phase-coherent 4-band LR4 slate ready for custom shaping.");
    for (int id = 0; id < model::kParameterCount; ++id) {
        SCOPED_TRACE(id);
        EXPECT_NEAR(init.values[static_cast<std::size_t>(id)],
                    expected[static_cast<std::size_t>(id)], kSixDecimals);
    }
    // Only the crossovers are inexact; the rest round-trip bit for bit.
    for (int id = model::kInGain; id < model::kParameterCount; ++id) {
        EXPECT_EQ(init.values[static_cast<std::size_t>(id)], expected[static_cast<std::size_t>(id)])
            << id;
    }
}

// Only the level is in dB and goes through expectedLevel, where 0.5 dB becomes 18.5 / 30 =
// 0.616667. The other floats are already normalised and must reach the record unchanged.
struct BandSheet {
    int engine;
    float drive, bias, dyn, mix, levelDb, width;
};

// Holds the authored figures, with crossovers in Hz and gains in dB, so the test converts them
// itself. The index is zero-based. All-drive and sub-mono have no field because the test expects
// the same value for each of these programs.
struct ProgramSheet {
    std::size_t index;
    const char* name;
    int category;
    const char* note;
    float x1, x2, x3, inputDb;
    bool match;
    float mix, outputDb;
    std::array<BandSheet, model::kBandCount> bands;
};

// The programs whose every value is fixed in advance, as they are printed on the sheet.
// clang-format off
const std::array<ProgramSheet, 3> kFixedPrograms{{
    {5, "06 Punchy Bus Clipper", state::kMasterAndBus,
     "Dynamic upward ADAA clipping shaves loud peaks loudly without dulling transients.",
     135, 920, 4600, 1.5f, true, 0.95f, -0.5f,
     {{{model::kSubSlam,    0.32f, 0.52f, 0.32f, 0.90f, 0.5f, 0.00f},
       {model::kHardClip,   0.28f, 0.50f, 0.62f, 0.85f, 0.0f, 0.50f},
       {model::kHardClip,   0.32f, 0.54f, 0.68f, 0.85f, 0.4f, 0.53f},
       {model::kWarmTape,   0.26f, 0.55f, 0.60f, 0.75f, 0.3f, 0.56f}}}},
    {16, "17 Parallel Drum Smash", state::kDrumsAndPerc,
     "Locked 52% phase-aligned parallel drum smash with zero comb hollowing.",
     130, 880, 5200, 2.0f, false, 0.52f, -1.0f,
     {{{model::kSubSlam,    0.72f, 0.54f, 0.22f, 1.00f, 1.5f, 0.00f},
       {model::kHardClip,   0.68f, 0.58f, 0.32f, 1.00f, 0.5f, 0.52f},
       {model::kTriodeTube, 0.64f, 0.64f, 0.64f, 1.00f, 1.2f, 0.58f},
       {model::kWarmTape,   0.48f, 0.54f, 0.68f, 0.90f, 1.0f, 0.64f}}}},
    {36, "37 2027 Winding Bass", state::kClubBass2027,
     "Reactive Reso Grind lows + self-FM Phase Warp mids + odd-Chebyshev top.",
     108, 690, 3400, 2.5f, true, 1.0f, -1.0f,
     {{{model::kSubSlam,    0.70f, 0.54f, 0.24f, 1.00f, 1.6f, 0.00f},
       {model::kResoGrind,  0.66f, 0.60f, 0.64f, 0.95f, 1.2f, 0.56f},
       {model::kPhaseWarp,  0.58f, 0.58f, 0.68f, 0.90f, 1.4f, 0.66f},
       {model::kChebyshev,  0.44f, 0.72f, 0.66f, 0.75f, 0.4f, 0.72f}}}},
}};
// clang-format on

TEST(FactoryTable, FixedProgramsMatchTheirSheets) {
    for (const ProgramSheet& sheet : kFixedPrograms) {
        SCOPED_TRACE(sheet.name);
        const state::FactoryPreset& p = table()[sheet.index];
        EXPECT_EQ(p.name, sheet.name);
        EXPECT_EQ(p.category, sheet.category);
        EXPECT_EQ(p.note, sheet.note);
        const auto& v = p.values;
        // EXPECT_FLOAT_EQ allows a few units in the last place, since the two sides may round
        // their logarithms and divisions differently.
        EXPECT_FLOAT_EQ(v[model::kXOver1], expectedXOver1(sheet.x1));
        EXPECT_FLOAT_EQ(v[model::kXOver2], expectedXOver2(sheet.x2));
        EXPECT_FLOAT_EQ(v[model::kXOver3], expectedXOver3(sheet.x3));
        EXPECT_FLOAT_EQ(v[model::kInGain], expectedInput(sheet.inputDb));
        // The rows author all-drive as 0, and that neutral setting is stored as the middle of the
        // range.
        EXPECT_EQ(v[model::kAllDrv], 0.5f);
        EXPECT_EQ(v[model::kSubMono], 1.0f);
        EXPECT_EQ(v[model::kMatch], sheet.match ? 1.0f : 0.0f);
        EXPECT_FLOAT_EQ(v[model::kMasterMix], sheet.mix);
        EXPECT_FLOAT_EQ(v[model::kOutput], expectedLevel(sheet.outputDb));
        for (int band = 0; band < model::kBandCount; ++band) {
            SCOPED_TRACE(band);
            const BandSheet& b = sheet.bands[static_cast<std::size_t>(band)];
            // Exact comparison works here: a whole number plus a half, divided by 16, has an exact
            // binary representation.
            EXPECT_EQ(v[model::bandParameter(band, model::kSlotTyp)], expectedEngine(b.engine));
            EXPECT_FLOAT_EQ(v[model::bandParameter(band, model::kSlotDrv)], b.drive);
            EXPECT_FLOAT_EQ(v[model::bandParameter(band, model::kSlotBias)], b.bias);
            EXPECT_FLOAT_EQ(v[model::bandParameter(band, model::kSlotDyn)], b.dyn);
            EXPECT_FLOAT_EQ(v[model::bandParameter(band, model::kSlotMix)], b.mix);
            EXPECT_FLOAT_EQ(v[model::bandParameter(band, model::kSlotLvl)],
                            expectedLevel(b.levelDb));
            EXPECT_FLOAT_EQ(v[model::bandParameter(band, model::kSlotWid)], b.width);
        }
    }
}

bool isUnit(float v) {
    // A NaN fails both comparisons and so counts as out of range.
    return v >= 0.0f && v <= 1.0f;
}

bool isPrintableAscii(std::string_view text) {
    for (char c : text) {
        // Bytes of a multi-byte character are rejected whether char is signed or not: they are
        // either negative, hence below the space, or above the tilde. Empty text passes, so the
        // caller tests for that separately.
        if (c < ' ' || c > '~') {
            return false;
        }
    }
    return true;
}

// The house habits every factory row keeps, checked on the authoring rows themselves so that no
// out-of-range value is silently clamped away by the conversion.
TEST(FactoryTable, EveryRowKeepsTheHouseHabits) {
    for (std::size_t i = 0; i < kPrograms; ++i) {
        const state::PresetRow& row = state::kFactoryRows[i];
        SCOPED_TRACE(row.name);
        // The exceptions are picked by index, not by name, so inserting or moving a row means
        // updating the index constants too.
        const bool roomMic = i == kRoomMicProgram;
        const bool parallel = i == kDrumSmashProgram || i == kIronBusProgram;

        EXPECT_EQ(row.allDrive, 0.0f);
        EXPECT_EQ(row.subMono, !roomMic);
        // Match is off for Init and the two parallel programs and on for the rest.
        EXPECT_EQ(row.match, !(i == 0 || parallel));
        if (i == kDrumSmashProgram) {
            EXPECT_FLOAT_EQ(row.mix, 0.52f);
        } else if (i == kIronBusProgram) {
            EXPECT_FLOAT_EQ(row.mix, 0.48f);
        } else {
            EXPECT_GE(row.mix, 0.8f) << "only the parallel programs blend in much dry";
            EXPECT_LE(row.mix, 1.0f);
        }
        // The lowest band has zero width except in the room mic program, the same one that turns
        // sub-mono off above.
        EXPECT_EQ(row.bands[0].width, roomMic ? 0.35f : 0.0f);

        EXPECT_GE(row.inputDb, 0.0f);
        EXPECT_LE(row.inputDb, 4.0f);
        EXPECT_GE(row.outputDb, -2.5f);
        EXPECT_LE(row.outputDb, 0.0f);
        // These windows lie inside the ranges the conversion covers (40 to 500, 250 to 4000 and
        // 1500 to 14000 Hz). They also do not overlap, so a row that passes has its crossovers in
        // ascending order: 340 is below 540, and 1450 is below 2900.
        EXPECT_GE(row.x1Hz, 94.0f);
        EXPECT_LE(row.x1Hz, 340.0f);
        EXPECT_GE(row.x2Hz, 540.0f);
        EXPECT_LE(row.x2Hz, 1450.0f);
        EXPECT_GE(row.x3Hz, 2900.0f);
        EXPECT_LE(row.x3Hz, 6200.0f);

        // Must stop the test here, because building a string_view from a null pointer is
        // undefined.
        ASSERT_NE(row.note, nullptr);
        const std::string_view note(row.note);
        EXPECT_FALSE(note.empty());
        EXPECT_LE(note.size(), kNoteMaxChars);
        EXPECT_TRUE(isPrintableAscii(note)) << "so that bytes and characters agree";

        for (const state::PresetBandRow& band : row.bands) {
            EXPECT_GE(band.engine, 0);
            EXPECT_LT(band.engine, model::kEngineCount);
            EXPECT_TRUE(isUnit(band.drive));
            EXPECT_TRUE(isUnit(band.bias));
            EXPECT_TRUE(isUnit(band.dyn));
            EXPECT_TRUE(isUnit(band.mix));
            EXPECT_TRUE(isUnit(band.width));
            // The full span that expectedLevel maps onto 0 to 1; a level outside it would be
            // clamped on conversion.
            EXPECT_GE(band.levelDb, -18.0f);
            EXPECT_LE(band.levelDb, 12.0f);
        }
    }
}

bool usesEngine(const state::PresetRow& row, int engine) {
    for (const state::PresetBandRow& band : row.bands) {
        // A band that selects the engine but has zero drive does not count, since the name
        // promises an audible use of it.
        if (band.engine == engine && band.drive > 0.0f) {
            return true;
        }
    }
    return false;
}

bool isLower(char c) {
    return c >= 'a' && c <= 'z';
}
bool isLetter(char c) {
    return isLower(c) || (c >= 'A' && c <= 'Z');
}

// "Bit" in "Hi-Hat Bit Shimmer" but not in "Bite"; "Crushed" in "CrushedTop".
bool namesWord(std::string_view name, std::string_view word) {
    // Tries each occurrence, because an early one may sit inside a longer word while a later one
    // stands alone. The search is case-sensitive, so "Fold" is not found in "Wavefold".
    for (std::size_t at = name.find(word); at != std::string_view::npos;
         at = name.find(word, at + 1)) {
        const std::size_t end = at + word.size();
        const bool startsWord = at == 0 || !isLetter(name[at - 1]);
        // Only a lowercase letter continues a word. In "CrushedTop", "Crushed" ends before "T" and
        // is accepted, while "Crush" is followed by "e" and is rejected.
        const bool endsWord = end == name.size() || !isLower(name[end]);
        if (startsWord && endsWord) {
            return true;
        }
    }
    return false;
}

// A program that names an engine must actually drive it somewhere.
TEST(FactoryTable, ProgramsDriveTheEnginesTheirNamesPromise) {
    struct Promise {
        std::string_view word;
        int engine;
    };
    // Longer forms such as "Crushed" and "Grinder" need their own entries, because namesWord does
    // not accept "Crush" or "Grind" inside them. Several words may point to one engine.
    const std::array<Promise, 27> promises{{
        {"Tape", model::kWarmTape},
        {"Triode", model::kTriodeTube},
        {"Tube", model::kTriodeTube},
        {"Clipper", model::kHardClip},
        {"Fuzz", model::kDiodeFuzz},
        {"Fold", model::kWavefold},
        {"Wavefold", model::kWavefold},
        {"Rectifier", model::kRectify},
        {"Bit", model::kBitCrush},
        {"Crush", model::kBitCrush},
        {"Crushed", model::kBitCrush},
        {"Slam", model::kSubSlam},
        {"Creamy", model::kCreamyFilt},
        {"Acid", model::kAcidScream},
        {"Scream", model::kAcidScream},
        {"Transformer", model::kTransformer},
        {"Iron", model::kTransformer},
        {"Grind", model::kResoGrind},
        {"Grinder", model::kResoGrind},
        {"Reso", model::kResoGrind},
        {"Warp", model::kPhaseWarp},
        {"Phase", model::kPhaseWarp},
        {"Chebyshev", model::kChebyshev},
        {"Velcro", model::kCrossoverEngine},
        {"Class-B", model::kCrossoverEngine},
        {"Comb", model::kCyberComb},
        {"Cyber", model::kCyberComb},
    }};
    // Counts matches of word and name, so one name can add more than one. Without the count, a
    // renamed table that matched no word would pass with nothing checked.
    int promisesChecked = 0;
    for (const state::PresetRow& row : state::kFactoryRows) {
        for (const Promise& promise : promises) {
            if (namesWord(row.name, promise.word)) {
                ++promisesChecked;
                // For example, "06 Punchy Bus Clipper" contains "Clipper" and passes because its
                // two middle bands run the hard clip engine at drives 0.28 and 0.32.
                EXPECT_TRUE(usesEngine(row, promise.engine))
                    << row.name << " does not drive the engine its word \"" << promise.word
                    << "\" names";
            }
        }
    }
    EXPECT_GT(promisesChecked, 40) << "the word list no longer matches the program names";
}

TEST(FactoryTable, EveryProgramButInitDrivesSomething) {
    // Starts at 1 to leave out Init, whose bands are checked below for a drive of exactly zero.
    for (std::size_t i = 1; i < kPrograms; ++i) {
        const state::PresetRow& row = state::kFactoryRows[i];
        bool driven = false;
        for (const state::PresetBandRow& band : row.bands) {
            driven = driven || band.drive > 0.001f;
        }
        EXPECT_TRUE(driven) << row.name;
    }
    for (const state::PresetBandRow& band : state::kFactoryRows[0].bands) {
        EXPECT_EQ(band.drive, 0.0f);
    }
}

TEST(FactoryTable, RebuildingGivesTheSameSeventyTwoRecords) {
    // Calls the builder twice directly, since table() would return the same cached object both
    // times and prove nothing.
    const std::vector<state::FactoryPreset> first = state::buildProgramTable();
    const std::vector<state::FactoryPreset> second = state::buildProgramTable();
    ASSERT_EQ(first.size(), kPrograms);
    ASSERT_EQ(second.size(), kPrograms);
    for (std::size_t i = 0; i < kPrograms; ++i) {
        EXPECT_EQ(first[i].name, second[i].name);
        EXPECT_EQ(first[i].category, second[i].category);
        EXPECT_EQ(first[i].note, second[i].note);
        EXPECT_EQ(first[i].values, second[i].values);
    }
}

state::PresetRow rowWith(float scale, int engine, int category, const char* name) {
    // One factor moves every continuous field beyond the same end of its range. A scale of 5 gives
    // 200 dB and 100000 Hz; -5 gives -200 dB and -100000 Hz. The initialisers are positional, so
    // they must follow the field order of the row structs.
    const state::PresetBandRow band{engine, scale, scale, scale, scale, scale * 40.0f, scale};
    return state::PresetRow{name,
                            category,
                            "note",
                            scale * 20000.0f,
                            scale * 20000.0f,
                            scale * 20000.0f,
                            scale * 40.0f,
                            scale,
                            true,
                            false,
                            scale,
                            scale * 40.0f,
                            {{band, band, band, band}}};
}

TEST(FactoryPresetConversion, ClampsEveryValueIntoRange) {
    struct Case {
        float scale; // multiplies every physical value of the row
        int engine;
        int category;
        float expected; // every continuous value lands here
        float engineValue;
        int expectedCategory;
    };
    // Engine 99 has to land on the last step, 15.5 / 16 = 0.96875, and -7 on the first, 0.03125.
    // The negative case also covers frequencies below zero, whose logarithm is NaN, yet the result
    // must still be 0.
    const std::array<Case, 2> cases{{
        {5.0f, 99, 42, 1.0f, 15.5f / 16.0f, state::kScarletStudio},
        {-5.0f, -7, -3, 0.0f, 0.5f / 16.0f, state::kMasterAndBus},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        const state::FactoryPreset p =
            state::presetFromRow(rowWith(c.scale, c.engine, c.category, "x"));
        EXPECT_EQ(p.category, c.expectedCategory);
        for (int id : {model::kXOver1, model::kXOver2, model::kXOver3, model::kInGain,
                       model::kAllDrv, model::kMasterMix, model::kOutput}) {
            // Clamped values sit exactly on 0 or 1, so no tolerance is needed.
            EXPECT_EQ(p.values[static_cast<std::size_t>(id)], c.expected) << id;
        }
        // rowWith fixes the two switches at true and false whatever the scale, so they must come
        // through untouched while everything around them is clamped.
        EXPECT_EQ(p.values[model::kSubMono], 1.0f);
        EXPECT_EQ(p.values[model::kMatch], 0.0f);
        for (int band = 0; band < model::kBandCount; ++band) {
            EXPECT_EQ(p.values[model::bandParameter(band, model::kSlotTyp)], c.engineValue);
            for (int slot : {model::kSlotDrv, model::kSlotBias, model::kSlotDyn, model::kSlotMix,
                             model::kSlotLvl, model::kSlotWid}) {
                EXPECT_EQ(p.values[model::bandParameter(band, slot)], c.expected)
                    << band << "/" << slot;
            }
        }
    }
}

TEST(FactoryPresetConversion, CutsTheNameAndToleratesMissingTexts) {
    const state::FactoryPreset cut =
        state::presetFromRow(rowWith(0.5f, model::kWarmTape, 0, "123456789012345678901234567890"));
    // Thirty characters go in and the first 23 come out.
    EXPECT_EQ(cut.name, "12345678901234567890123");

    state::PresetRow missing = rowWith(0.5f, model::kWarmTape, 0, nullptr);
    // Cleared by hand because rowWith supplies a note of its own. Null texts must turn into empty
    // strings.
    missing.note = nullptr;
    const state::FactoryPreset empty = state::presetFromRow(missing);
    EXPECT_EQ(empty.name, "");
    EXPECT_EQ(empty.note, "");
}

TEST(FactoryCategories, NamesAreTheBrowserHeadingsAndOutOfRangeIsClamped) {
    const std::array<std::string_view, state::kCategoryCount> headings{
        "MASTER & BUS",   "SUB & BASS",    "DRUMS & PERC",  "VOCALS & SYNTH", "EXTREME & FX",
        "2027 CLUB BASS", "FILTER & FLUX", "WINDING GRIND", "SCARLET STUDIO"};
    // The headings are listed in category number order, so this loop also pins the numbering.
    for (int i = 0; i < state::kCategoryCount; ++i) {
        EXPECT_EQ(state::categoryName(i), headings[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(state::categoryName(-1), "MASTER & BUS");
    // Nine is the first number past the last category, and 1 << 30 is far beyond it; both must
    // give the last heading, just as -1 gives the first.
    EXPECT_EQ(state::categoryName(9), "SCARLET STUDIO");
    EXPECT_EQ(state::categoryName(1 << 30), "SCARLET STUDIO");
}

} // namespace
} // namespace vantor
