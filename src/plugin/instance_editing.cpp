// Edits that arrive from the user rather than the host: typed values, program navigation and the
// recovered session. Each completed edit is reported to the host where the parameters changed one
// by one, and stored in the crash vault; a program the editor chose is reported as well, since
// hosts otherwise keep showing the program they selected last.

#include "plugin/plugin_instance.h"
#include "state/parameter_text.h"

namespace vantor {

bool PluginInstance::setParameterFromText(int id, float typed) {
    const auto normalized = state::normalizedFromTyped(id, typed);
    if (!normalized) {
        return false;
    }
    setParameterFromEditor(id, *normalized);
    storeSession();
    return true;
}

bool PluginInstance::handleEntryResult(state::EntryResult result) {
    if (result == state::kEntryIgnored) {
        return false;
    }
    if (result == state::kEntryCommit) {
        if (const auto typed = state::parseTypedNumber(editorWindow.valueEntry.text)) {
            setParameterFromText(editorWindow.valueEntry.target, *typed);
        }
        editorWindow.valueEntry.text.clear();
        editorWindow.valueEntry.lastKeyTime = 0;
    }
    editorWindow.idleTicks = 0;
    repaintEditor();
    return true;
}

void PluginInstance::previousProgram() {
    const int count = static_cast<int>(programTable.size());
    if (count == 0) {
        return;
    }
    selectProgram(state::previousProgramIndex(currentProgramIndex, count));
    reportProgramChange();
    storeSession();
    repaintEditor();
}

void PluginInstance::nextProgram() {
    const int count = static_cast<int>(programTable.size());
    if (count == 0) {
        return;
    }
    selectProgram(state::nextProgramIndex(currentProgramIndex, count));
    reportProgramChange();
    storeSession();
    repaintEditor();
}

void PluginInstance::toggleBrowser() {
    state::toggleBrowser(editorWindow.browser, programTable, currentProgramIndex);
    repaintEditor();
}

void PluginInstance::clickBrowserCategory(int row) {
    state::clickBrowserCategory(editorWindow.browser, row);
    repaintEditor();
}

void PluginInstance::clickBrowserProgram(int row) {
    const int picked = state::browserProgramAtRow(programTable, editorWindow.browser.category, row);
    if (picked < 0) {
        return;
    }
    selectProgram(picked);
    // A pick changes every parameter at once; the host hears about each of them.
    for (int id = 0; id < model::kParameterCount; ++id) {
        reportAutomation(id, getParameter(id));
    }
    reportProgramChange();
    state::closeBrowser(editorWindow.browser);
    storeSession();
    repaintEditor();
}

bool PluginInstance::recoverState(std::string_view chunk) {
    const int32_t before = currentProgramIndex;
    if (chunk.empty() || !applyStateChunk(chunk.data(), chunk.size())) {
        return false;
    }
    if (currentProgramIndex != before) {
        reportProgramChange();
    }
    return true;
}

void PluginInstance::closeBrowser() {
    state::closeBrowser(editorWindow.browser);
    repaintEditor();
}

void PluginInstance::browserWheel(int wheelDelta) {
    editorWindow.browser.category = state::wheelCategory(editorWindow.browser.category, wheelDelta);
    editorWindow.browser.hoverRow = -1;
    repaintEditor();
}

void PluginInstance::hoverBrowserRow(int row) {
    if (state::hoverBrowserRow(editorWindow.browser, programTable, row)) {
        repaintEditor();
    }
}

} // namespace vantor
