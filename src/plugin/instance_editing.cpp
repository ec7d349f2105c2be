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
        if (const auto typed = parseTypedNumber(editor.valueEntry.text)) {
            setParameterFromText(editor.valueEntry.target, *typed);
        }
        editor.valueEntry.text.clear();
        editor.valueEntry.lastKeyTime = 0;
    }
    editor.idleTicks = 0;
    repaintEditor();
    return true;
}

void PluginInstance::previousProgram() {
    const int count = static_cast<int>(programs.size());
    if (count == 0) {
        return;
    }
    selectProgram(previousProgramIndex(currentProgram, count));
    storeSession();
    repaintEditor();
}

void PluginInstance::nextProgram() {
    const int count = static_cast<int>(programs.size());
    if (count == 0) {
        return;
    }
    selectProgram(nextProgramIndex(currentProgram, count));
    storeSession();
    repaintEditor();
}

void PluginInstance::toggleBrowser() {
    vantor::toggleBrowser(editor.browser, programs, currentProgram);
    repaintEditor();
}

void PluginInstance::clickBrowserCategory(int row) {
    vantor::clickBrowserCategory(editor.browser, row);
    repaintEditor();
}

void PluginInstance::clickBrowserProgram(int row) {
    const int picked = browserProgramAtRow(programs, editor.browser.category, row);
    if (picked < 0) {
        return;
    }
    selectProgram(picked);
    // A pick changes every parameter at once; the host hears about each of them.
    for (int id = 0; id < kParameterCount; ++id) {
        reportAutomation(id, getParameter(id));
    }
    vantor::closeBrowser(editor.browser);
    storeSession();
    repaintEditor();
}

void PluginInstance::closeBrowser() {
    vantor::closeBrowser(editor.browser);
    repaintEditor();
}

void PluginInstance::browserWheel(int wheelDelta) {
    editor.browser.category = wheelCategory(editor.browser.category, wheelDelta);
    editor.browser.hoverRow = -1;
    repaintEditor();
}

void PluginInstance::hoverBrowserRow(int row) {
    if (vantor::hoverBrowserRow(editor.browser, programs, row)) {
        repaintEditor();
    }
}

} // namespace vantor
