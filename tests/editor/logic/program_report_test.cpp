// Programs the editor chooses reach the host as audioMasterUpdateDisplay, once and after any
// automation reports, so that the host's own preset box follows the editor; edits that leave the
// program alone, and everything the host itself does, are not reported that way.

#include "logic_fixture.h"
#include "plugin/dispatcher.h"

#include <functional>

namespace vantor::test {
namespace {

constexpr int kRecoverX = 810, kRecoverY = 20;
constexpr int kBrowserRowX = 612, kBrowserRowY = 134; // second row: program 33 from category 4

class ProgramReport : public EditorLogicTest {
protected:
    // Positions in the host's calls of its audioMasterUpdateDisplay calls.
    static std::vector<size_t> displayUpdates() {
        std::vector<size_t> positions;
        for (size_t i = 0; i < hostCalls().size(); ++i) {
            if (hostCalls()[i].opcode == vst2::audioMasterUpdateDisplay) {
                positions.push_back(i);
            }
        }
        return positions;
    }
};

TEST_F(ProgramReport, EveryProgramTheEditorChoosesIsReportedAfterItsValues) {
    const struct Case {
        const char* name;
        std::function<void(PluginInstance&)> prepare;
        std::function<void(PluginInstance&)> act;
        int program;           // afterwards
        size_t reportedValues; // automation reports before the display update
    } cases[] = {
        {"next arrow", [](PluginInstance& p) { p.selectProgram(4); },
         [](PluginInstance& p) {
             editor::leftPress(p.editor(),
                               (editor::kNextPresetRect.left + editor::kNextPresetRect.right) / 2,
                               20);
         },
         5, 0},
        {"previous arrow from the first", [](PluginInstance& p) { p.selectProgram(0); },
         [](PluginInstance& p) {
             editor::leftPress(
                 p.editor(),
                 (editor::kPreviousPresetRect.left + editor::kPreviousPresetRect.right) / 2, 20);
         },
         71, 0},
        {"browser pick",
         [](PluginInstance& p) {
             p.selectProgram(52);
             editor::toggleBrowser(p.editor());
         },
         [](PluginInstance& p) { editor::leftPress(p.editor(), kBrowserRowX, kBrowserRowY); }, 33,
         static_cast<size_t>(model::kParameterCount)},
        {"RECOVER of another program",
         [](PluginInstance& p) {
             p.selectProgram(7);
             p.storeSession();
             p.selectProgram(3);
         },
         [](PluginInstance& p) { editor::leftPress(p.editor(), kRecoverX, kRecoverY); }, 7, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare(*instance);
        forget();
        c.act(*instance);
        EXPECT_EQ(instance->currentProgram(), c.program);
        ASSERT_EQ(displayUpdates().size(), 1u);
        EXPECT_EQ(automation().size(), c.reportedValues);
        // Last of the calls: the host that reads the program again finds all values in place.
        EXPECT_EQ(displayUpdates().front(), hostCalls().size() - 1);
        const HostCall& update = hostCalls().back();
        EXPECT_EQ(update.index, 0);
        EXPECT_EQ(update.value, 0);
    }
}

TEST_F(ProgramReport, ChangesThatKeepTheProgramOrComeFromTheHostAreNot) {
    instance->selectProgram(9);
    instance->storeSession();
    const std::string chunk = instance->buildStateChunk();
    const struct Case {
        const char* name;
        std::function<void(Vst2Instance&)> act;
    } cases[] = {
        {"RECOVER of the current program",
         [](Vst2Instance& p) {
             editor::leftPress(p.editor(), kRecoverX, kRecoverY);
         }},
        {"knob reset",
         [](Vst2Instance& p) {
             editor::resetAt(p.editor(), static_cast<int>(editor::knobTable()[0].cx),
                             static_cast<int>(editor::knobTable()[0].cy));
         }},
        {"effSetProgram",
         [](Vst2Instance& p) {
             dispatchRequest(p, vst2::effSetProgram, 0, 20, nullptr, 0.0f);
         }},
        {"effSetChunk",
         [&chunk](Vst2Instance& p) {
             dispatchRequest(p, vst2::effSetChunk, 0, static_cast<intptr_t>(chunk.size()),
                             const_cast<char*>(chunk.data()), 0.0f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        forget();
        c.act(*instance);
        EXPECT_TRUE(displayUpdates().empty());
    }
    EXPECT_EQ(instance->currentProgram(), 9); // the chunk went back to it
}

} // namespace
} // namespace vantor::test
