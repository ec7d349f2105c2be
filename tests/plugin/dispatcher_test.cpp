// The dispatcher's answers, as a host reads them.

#include "module_host.h"

#include <array>
#include <cmath>
#include <cstring>
#include <limits>

namespace vantor::test {
namespace {

class Dispatcher : public ::testing::Test {
protected:
    ModuleHost module;
    Instance instance{module};

    // Runs a text request into a buffer of `limit` bytes followed by guard bytes.
    std::string guardedText(int32_t opcode, int32_t index, std::size_t limit) {
        constexpr char kGuard = '\x5A';
        std::array<char, 128> buffer{};
        buffer.fill(kGuard);
        instance.dispatch(opcode, index, 0, buffer.data());
        const auto end = std::find(buffer.begin(), buffer.begin() + static_cast<long>(limit), '\0');
        EXPECT_NE(end, buffer.begin() + static_cast<long>(limit)) << "not terminated within limit";
        for (std::size_t i = limit; i < buffer.size(); ++i) {
            EXPECT_EQ(buffer[i], kGuard) << "wrote past the limit at " << i;
        }
        return std::string(buffer.data(), end);
    }
};

TEST_F(Dispatcher, FixedStringsAndNumbers) {
    EXPECT_EQ(guardedText(vst2::effGetEffectName, 0, 32), "VantorDrive");
    EXPECT_EQ(guardedText(vst2::effGetVendorString, 0, 64), "Vantor Audio LLC");
    EXPECT_EQ(guardedText(vst2::effGetProductString, 0, 64), "VantorDrive");
    EXPECT_EQ(instance.dispatch(vst2::effGetVendorVersion), 1200);
    EXPECT_EQ(instance.dispatch(vst2::effGetPlugCategory), vst2::kPlugCategEffect);
    const int32_t named[] = {vst2::effGetEffectName, vst2::effGetVendorString,
                             vst2::effGetProductString};
    for (const int32_t opcode : named) {
        EXPECT_EQ(instance.dispatch(opcode, 0, 0, nullptr), 0) << opcode;
    }
}

TEST_F(Dispatcher, UnhandledRequestsAnswerZero) {
    const int32_t unhandled[] = {
        vst2::effGetTailSize, vst2::effEditKeyUp, 9, 16, 17, 20, 25, 42, 53, 70, 1000, -1};
    for (const int32_t opcode : unhandled) {
        EXPECT_EQ(instance.dispatch(opcode, 0, 1, nullptr), 0) << opcode;
    }
    EXPECT_EQ(instance.dispatch(vst2::effEditOpen), 0);
    EXPECT_EQ(instance.dispatch(vst2::effEditClose), 1);
    EXPECT_EQ(instance.dispatch(vst2::effEditIdle), 1);
    EXPECT_EQ(instance.dispatch(vst2::effEditKey), 1);
    EXPECT_EQ(instance.dispatch(vst2::effOpen), 1);
}

// A host reads these as what the plug-in is: a 2.4 plug-in (below 2 it is a 1.x one, whose
// program names are never asked for) with 47 automatable parameters.
TEST_F(Dispatcher, StatesItsInterfaceVersionAndAutomatableParameters) {
    EXPECT_EQ(instance.dispatch(vst2::effGetVstVersion), 2400);
    const struct {
        int32_t index;
        intptr_t answer;
    } cases[] = {{0, 1}, {11, 1}, {46, 1}, {47, 0}, {-1, 0}, {1000, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(instance.dispatch(vst2::effCanBeAutomated, c.index), c.answer) << c.index;
    }
    for (int32_t index = 0; index < instance.effect->numParams; ++index) {
        EXPECT_EQ(instance.dispatch(vst2::effCanBeAutomated, index), 1) << index;
    }
}

// What the host changes it knows already: neither a program it selects nor a chunk it loads is
// reported back to it.
TEST_F(Dispatcher, HostMadeProgramChangesAreNotReportedBack) {
    hostReports() = {};
    EXPECT_EQ(instance.dispatch(vst2::effSetProgram, 0, 12), 1);
    EXPECT_EQ(instance.dispatch(vst2::effGetProgram), 12);
    const std::string saved = instance.chunk();
    EXPECT_EQ(instance.dispatch(vst2::effSetProgram, 0, 3), 1);
    EXPECT_TRUE(instance.setChunk(saved));
    EXPECT_EQ(instance.dispatch(vst2::effGetProgram), 12);
    EXPECT_TRUE(hostReports().displayUpdates.empty());
    EXPECT_TRUE(hostReports().automation.empty());
}

TEST_F(Dispatcher, CanDoAnswersExactlyThreeFeatures) {
    const struct {
        const char* feature;
        intptr_t answer;
    } cases[] = {
        {"receiveVstTimeInfo", 1},
        {"conformsToWindowRules", 1},
        {"bypass", 1},
        {"bypass2", 0},
        {"Bypass", 0},
        {"sendVstEvents", 0},
        {"receiveVstMidiEvent", 0},
        {"", 0},
        {"receiveVstTimeInf", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(instance.dispatch(vst2::effCanDo, 0, 0, const_cast<char*>(c.feature)), c.answer)
            << c.feature;
    }
    EXPECT_EQ(instance.dispatch(vst2::effCanDo, 0, 0, nullptr), 0);
}

TEST_F(Dispatcher, ParameterNamesLabelsAndDisplays) {
    const struct {
        int32_t id;
        const char* name;
        const char* label;
    } cases[] = {
        {0, "XOver1", "Hz"},  {3, "InGain", "dB"}, {4, "AllDrv", "%"}, {5, "Oversmp", ""},
        {10, "Output", "dB"}, {11, "B1Typ", ""},   {12, "B1Drv", "%"}, {16, "B1Lvl", "dB"},
        {46, "B4Mute", ""},   {47, "Param", ""},   {-1, "Param", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(guardedText(vst2::effGetParamName, c.id, 8), c.name) << c.id;
        EXPECT_EQ(guardedText(vst2::effGetParamLabel, c.id, 8), c.label) << c.id;
    }
    // Every id, in range or not, gets a terminated display text within 24 bytes.
    for (int32_t id = -2; id <= 48; ++id) {
        guardedText(vst2::effGetParamDisplay, id, 24);
    }
    EXPECT_EQ(guardedText(vst2::effGetParamDisplay, 0, 24), "140 Hz");
    EXPECT_EQ(guardedText(vst2::effGetParamDisplay, 11, 24), "WARM TAPE");
    EXPECT_EQ(guardedText(vst2::effGetParamDisplay, 47, 24), "0.00");
    EXPECT_EQ(instance.dispatch(vst2::effGetParamDisplay, 0, 0, nullptr), 1);
}

TEST_F(Dispatcher, ParametersAreSanitized) {
    const struct {
        float in;
        float stored;
    } cases[] = {
        {std::numeric_limits<float>::quiet_NaN(), 0.0f},
        {std::numeric_limits<float>::infinity(), 0.0f},
        {-std::numeric_limits<float>::infinity(), 0.0f},
        {1.5f, 1.0f},
        {-0.25f, 0.0f},
        {0.3f, 0.3f},
    };
    vst2::AEffect* e = instance.effect;
    for (const auto& c : cases) {
        e->setParameter(e, 12, c.in);
        EXPECT_EQ(e->getParameter(e, 12), c.stored) << c.in;
    }
    e->setParameter(e, 12, -0.0f);
    EXPECT_TRUE(std::signbit(e->getParameter(e, 12)));

    const float before = e->getParameter(e, 46);
    e->setParameter(e, 47, 1.0f);
    e->setParameter(e, -1, 1.0f);
    EXPECT_EQ(e->getParameter(e, 46), before);
    EXPECT_EQ(e->getParameter(e, 47), 0.0f);
    EXPECT_EQ(e->getParameter(e, -1), 0.0f);
}

TEST_F(Dispatcher, StartsOnTheInitProgram) {
    vst2::AEffect* e = instance.effect;
    EXPECT_EQ(instance.dispatch(vst2::effGetProgram), 0);
    EXPECT_EQ(instance.text(vst2::effGetProgramName), "01 Init 4-Band Clean");
    const float expected[] = {0.496001f, 0.481500f, 0.491859f, 0.5f, 0.5f, 1, 1, 0, 1, 1, 0.6f};
    for (int id = 0; id < 11; ++id) {
        EXPECT_NEAR(e->getParameter(e, id), expected[id], 1e-6f) << id;
    }
    EXPECT_EQ(e->getParameter(e, 29), 0.09375f);
    EXPECT_EQ(e->getParameter(e, 17), 0.0f);
}

TEST_F(Dispatcher, ProgramRequests) {
    vst2::AEffect* e = instance.effect;
    EXPECT_EQ(instance.dispatch(vst2::effSetProgram, 0, 16), 1);
    EXPECT_EQ(instance.dispatch(vst2::effGetProgram), 16);
    EXPECT_EQ(instance.text(vst2::effGetProgramName), "17 Parallel Drum Smash");
    const float mix = e->getParameter(e, 9);
    EXPECT_NEAR(mix, 0.52f, 1e-6f);

    // Out-of-range selections change nothing but still answer 1.
    for (const intptr_t bad : {intptr_t{72}, intptr_t{-1}, intptr_t{1} << 40}) {
        EXPECT_EQ(instance.dispatch(vst2::effSetProgram, 0, bad), 1);
        EXPECT_EQ(instance.dispatch(vst2::effGetProgram), 16);
        EXPECT_EQ(e->getParameter(e, 9), mix);
    }

    EXPECT_EQ(guardedText(vst2::effGetProgramNameIndexed, 19, 24), "20 Breakbeat Tape Crunc");
    EXPECT_EQ(guardedText(vst2::effGetProgramNameIndexed, 71, 24), "72 Crimson Finalizer");
    char untouched[8] = "keep";
    EXPECT_EQ(instance.dispatch(vst2::effGetProgramNameIndexed, 72, 0, untouched), 1);
    EXPECT_STREQ(untouched, "keep");
    EXPECT_EQ(instance.dispatch(vst2::effGetProgramNameIndexed, -1, 0, untouched), 1);
    EXPECT_STREQ(untouched, "keep");
}

TEST_F(Dispatcher, RenamingCutsAt23Characters) {
    instance.dispatch(vst2::effSetProgram, 0, 3);
    char name[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234"; // 30 characters
    EXPECT_EQ(instance.dispatch(vst2::effSetProgramName, 0, 0, name), 1);
    EXPECT_EQ(guardedText(vst2::effGetProgramName, 0, 24), "ABCDEFGHIJKLMNOPQRSTUVW");
    instance.dispatch(vst2::effSetProgram, 0, 4);
    instance.dispatch(vst2::effSetProgram, 0, 3);
    EXPECT_EQ(instance.text(vst2::effGetProgramNameIndexed, 3), "ABCDEFGHIJKLMNOPQRSTUVW");
    EXPECT_EQ(instance.dispatch(vst2::effSetProgramName, 0, 0, nullptr), 1);
    EXPECT_EQ(instance.dispatch(vst2::effGetProgramName, 0, 0, nullptr), 1);
}

TEST_F(Dispatcher, EditorRectangle) {
    vst2::ERect* rect = nullptr;
    EXPECT_EQ(instance.dispatch(vst2::effEditGetRect, 0, 0, &rect), 1);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->top, 0);
    EXPECT_EQ(rect->left, 0);
    EXPECT_EQ(rect->bottom, 740);
    EXPECT_EQ(rect->right, 1200);
    EXPECT_EQ(instance.dispatch(vst2::effEditGetRect, 0, 0, nullptr), 1);
}

TEST_F(Dispatcher, HostKeysWithoutEntryTargetAreNotUsed) {
    EXPECT_EQ(instance.dispatch(vst2::effEditKeyDown, '5', 0), 0);
    EXPECT_EQ(instance.dispatch(vst2::effEditKeyDown, 0, vst2::VKEY_NUMPAD5), 0);
    EXPECT_EQ(instance.dispatch(vst2::effEditKeyDown, 0, vst2::VKEY_ESCAPE), 0);
}

} // namespace
} // namespace vantor::test
