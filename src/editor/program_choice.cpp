#include "editor/program_choice.h"

#include "model/parameter_ids.h"
#include "state/program_navigation.h"

namespace vantor::editor {

namespace {

void choose(EditorWindow& editor, int program) {
    editor.plugin.selectProgram(program);
    editor.plugin.reportProgramChange();
    editor.plugin.storeSession();
    editor.repaint();
}

} // namespace

void previousProgram(EditorWindow& editor) {
    const int count = static_cast<int>(editor.plugin.programs().size());
    if (count == 0) {
        return;
    }
    choose(editor, state::previousProgramIndex(editor.plugin.currentProgram(), count));
}

void nextProgram(EditorWindow& editor) {
    const int count = static_cast<int>(editor.plugin.programs().size());
    if (count == 0) {
        return;
    }
    choose(editor, state::nextProgramIndex(editor.plugin.currentProgram(), count));
}

void toggleBrowser(EditorWindow& editor) {
    state::toggleBrowser(editor.browser, editor.plugin.programs(), editor.plugin.currentProgram());
    editor.repaint();
}

void closeBrowser(EditorWindow& editor) {
    state::closeBrowser(editor.browser);
    editor.repaint();
}

void clickBrowserCategory(EditorWindow& editor, int row) {
    state::clickBrowserCategory(editor.browser, row);
    editor.repaint();
}

void clickBrowserProgram(EditorWindow& editor, int row) {
    const int picked =
        state::browserProgramAtRow(editor.plugin.programs(), editor.browser.category, row);
    if (picked < 0) {
        return;
    }
    editor.plugin.selectProgram(picked);
    // A pick changes every parameter at once; the host hears about each of them.
    for (int id = 0; id < model::kParameterCount; ++id) {
        editor.plugin.reportAutomation(id, editor.plugin.parameter(id));
    }
    editor.plugin.reportProgramChange();
    state::closeBrowser(editor.browser);
    editor.plugin.storeSession();
    editor.repaint();
}

void browserWheel(EditorWindow& editor, int wheelDelta) {
    editor.browser.category = state::wheelCategory(editor.browser.category, wheelDelta);
    editor.browser.hoverRow = -1;
    editor.repaint();
}

void hoverBrowserRow(EditorWindow& editor, int row) {
    if (state::hoverBrowserRow(editor.browser, editor.plugin.programs(), row)) {
        editor.repaint();
    }
}

bool recoverState(EditorWindow& editor, std::string_view chunk) {
    const int before = editor.plugin.currentProgram();
    if (chunk.empty() || !editor.plugin.applyStateChunk(chunk)) {
        return false;
    }
    if (editor.plugin.currentProgram() != before) {
        editor.plugin.reportProgramChange();
    }
    return true;
}

} // namespace vantor::editor
