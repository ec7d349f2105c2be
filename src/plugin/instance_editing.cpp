// Edits that arrive from the user rather than the host: typed values and program navigation.
// Each completed edit is reported to the host where the parameters changed one by one, and
// stored in the crash vault.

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
        if (const auto typed = state::parseTypedNumber(valueEntry.text)) {
            setParameterFromText(valueEntry.target, *typed);
        }
        valueEntry.text.clear();
        valueEntry.lastKeyTime = 0;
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
    selectProgram(state::previousProgramIndex(currentProgram, count));
    storeSession();
    repaintEditor();
}

void PluginInstance::nextProgram() {
    const int count = static_cast<int>(programs.size());
    if (count == 0) {
        return;
    }
    selectProgram(state::nextProgramIndex(currentProgram, count));
    storeSession();
    repaintEditor();
}

void PluginInstance::toggleBrowser() {
    state::toggleBrowser(browser, programs, currentProgram);
    repaintEditor();
}

void PluginInstance::clickBrowserCategory(int row) {
    state::clickBrowserCategory(browser, row);
    repaintEditor();
}

void PluginInstance::clickBrowserProgram(int row) {
    const int picked = state::browserProgramAtRow(programs, browser.category, row);
    if (picked < 0) {
        return;
    }
    selectProgram(picked);
    // A pick changes every parameter at once; the host hears about each of them.
    for (int id = 0; id < model::kParameterCount; ++id) {
        reportAutomation(id, getParameter(id));
    }
    state::closeBrowser(browser);
    storeSession();
    repaintEditor();
}

void PluginInstance::closeBrowser() {
    state::closeBrowser(browser);
    repaintEditor();
}

void PluginInstance::browserWheel(int wheelDelta) {
    browser.category = state::wheelCategory(browser.category, wheelDelta);
    browser.hoverRow = -1;
    repaintEditor();
}

void PluginInstance::hoverBrowserRow(int row) {
    if (state::hoverBrowserRow(browser, programs, row)) {
        repaintEditor();
    }
}

} // namespace vantor
