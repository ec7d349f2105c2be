// Edits that arrive from the user rather than the host: typed values and program navigation.
// Each completed edit is reported to the host where the parameters changed one by one, and
// stored in the crash vault.

#include "plugin/plugin_instance.h"
#include "state/parameter_text.h"

namespace vantor {

bool PluginInstance::setParameterFromText(int id, float typed) {
    const auto normalized = normalizedFromTyped(id, typed);
    if (!normalized) {
        return false;
    }
    setParameterFromEditor(id, *normalized);
    storeSession();
    return true;
}

bool PluginInstance::handleEntryResult(EntryResult result) {
    if (result == kEntryIgnored) {
        return false;
    }
    if (result == kEntryCommit) {
        if (const auto typed = parseTypedNumber(editorWindow.valueEntry.text)) {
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
    selectProgram(previousProgramIndex(currentProgramIndex, count));
    storeSession();
    repaintEditor();
}

void PluginInstance::nextProgram() {
    const int count = static_cast<int>(programTable.size());
    if (count == 0) {
        return;
    }
    selectProgram(nextProgramIndex(currentProgramIndex, count));
    storeSession();
    repaintEditor();
}

void PluginInstance::toggleBrowser() {
    vantor::toggleBrowser(editorWindow.browser, programTable, currentProgramIndex);
    repaintEditor();
}

void PluginInstance::clickBrowserCategory(int row) {
    vantor::clickBrowserCategory(editorWindow.browser, row);
    repaintEditor();
}

void PluginInstance::clickBrowserProgram(int row) {
    const int picked = browserProgramAtRow(programTable, editorWindow.browser.category, row);
    if (picked < 0) {
        return;
    }
    selectProgram(picked);
    // A pick changes every parameter at once; the host hears about each of them.
    for (int id = 0; id < kParameterCount; ++id) {
        reportAutomation(id, getParameter(id));
    }
    vantor::closeBrowser(editorWindow.browser);
    storeSession();
    repaintEditor();
}

void PluginInstance::closeBrowser() {
    vantor::closeBrowser(editorWindow.browser);
    repaintEditor();
}

void PluginInstance::browserWheel(int wheelDelta) {
    editorWindow.browser.category = wheelCategory(editorWindow.browser.category, wheelDelta);
    editorWindow.browser.hoverRow = -1;
    repaintEditor();
}

void PluginInstance::hoverBrowserRow(int row) {
    if (vantor::hoverBrowserRow(editorWindow.browser, programTable, row)) {
        repaintEditor();
    }
}

} // namespace vantor
