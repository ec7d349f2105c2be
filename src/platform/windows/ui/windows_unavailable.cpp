// What the Windows build has no forms of yet: the dialogs fail to open, the screen metrics are
// unknown, and the editor's clipboard is never taken (the FEEDBACK summary stays off it).

#include "platform/child_window.h"
#include "platform/dialog_window.h"
#include "platform/screen_metrics.h"

namespace vantor::platform {

struct DialogWindow::State {};

bool ChildWindow::copyTextToClipboard(std::string_view) {
    return false;
}

DialogWindow::~DialogWindow() {
    close();
}

bool DialogWindow::open(uintptr_t, const DialogGeometry&, const char*) {
    return false;
}

void DialogWindow::close() {
    state = nullptr;
}

uintptr_t DialogWindow::nativeHandle() const {
    return 0;
}

int DialogWindow::width() const {
    return 0;
}

int DialogWindow::height() const {
    return 0;
}

void DialogWindow::present(const Surface&) {}

bool DialogWindow::nextEvent(DialogEvent&) {
    return false;
}

void DialogWindow::raise() {}

void DialogWindow::startMove(int, int) {}

bool readScreenMetrics(ScreenMetrics& metrics, uintptr_t) {
    metrics = ScreenMetrics{};
    return false;
}

} // namespace vantor::platform
