// The Windows build has no window forms yet (the editor's Win32 child window and the dialogs
// are still to come): the editor window and every dialog fail to open, so effEditOpen answers 0
// and a host shows no editor; a closed window has no events, no handle and no clipboard.

#include "platform/child_window.h"
#include "platform/dialog_window.h"
#include "platform/screen_metrics.h"

namespace vantor::platform {

struct ChildWindow::State {};
struct DialogWindow::State {};

ChildWindow::~ChildWindow() {
    close();
}

bool ChildWindow::open(uintptr_t, int, int, const char*) {
    return false;
}

void ChildWindow::close() {
    state = nullptr;
}

uintptr_t ChildWindow::nativeHandle() const {
    return 0;
}

void ChildWindow::resize(int, int) {}

void ChildWindow::present(const Surface&) {}

bool ChildWindow::isViewable() const {
    return false;
}

void ChildWindow::present(const Surface&, std::span<const PixelRect>) {}

bool ChildWindow::presentHeldBack() const {
    return false;
}

PresentCounters ChildWindow::presentCounters() const {
    return {};
}

bool ChildWindow::nextEvent(WindowEvent&) {
    return false;
}

void ChildWindow::takeFocus() {}

void ChildWindow::focusHostTopLevel() {}

void ChildWindow::hideHostWindow(int) {}

uintptr_t ChildWindow::hostTopLevel() const {
    return 0;
}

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
