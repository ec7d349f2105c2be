#pragma once
// The message box that ends a diagnostic report: what was done, and whether to open the local
// reports folder. It is a dialog of the plug-in's own, serviced from the editor's idle pump
// rather than by a modal loop of its own: a loop inside the host's idle call would freeze the
// host. The answer is acted on when the box closes: Yes opens the reports folder (and, in
// developer mode, starts the dashboard command and opens the dashboard page); No, Escape and the
// window manager's close start nothing.
//
// One box at a time: a report made while the box is open brings its text (and its folders) to
// the open box, which comes to the front.
//
// Held by value in the plug-in instance; UI thread only. Programs are started without waiting
// for them (platform/serviced_dialog.h), and what is left of them is collected from service()
// and close(), and at teardown. The box itself is the shared self-drawn one (dialogs/).

#include "diagnostics/diagnostic_report.h"
#include "diagnostics/feedback_box_layout.h"
#include "dialogs/message_box.h"

#include <cstdint>
#include <string>

namespace vantor::diagnostics {

class FeedbackMessageBox {
public:
    FeedbackMessageBox() = default;
    FeedbackMessageBox(const FeedbackMessageBox&) = delete;
    FeedbackMessageBox& operator=(const FeedbackMessageBox&) = delete;

    // Shows the report's message, transient for `owner` (the host's top-level window; 0 for
    // none). False when no box could be opened; nothing will be acted on then.
    bool show(uintptr_t owner, const DiagnosticReport& report);
    // Drains the box's events, repaints it and acts on an answer. Returns the answer given in
    // this call (None while the box stays open, and when none is open).
    DialogAnswer service();
    // Closes the box without an answer (the editor is closing): nothing is started.
    void close();

    bool isOpen() const { return box.isOpen(); }
    uintptr_t nativeHandle() const { return box.nativeHandle(); }

private:
    void actOnYes();

    dialogs::MessageBox box;

    std::string reportsFolder;
    std::string dashboardCommand;
    bool developerMode = false;
};

} // namespace vantor::diagnostics
