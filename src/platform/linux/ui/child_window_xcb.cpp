// PLACEHOLDER: replaced by the XCB implementation.
#include "platform/child_window.h"

namespace vantor::platform {

struct ChildWindow::State {};
ChildWindow::~ChildWindow() { close(); }
bool ChildWindow::open(uintptr_t, int, int, const char*) { return false; }
void ChildWindow::close() {}
uintptr_t ChildWindow::nativeHandle() const { return 0; }
void ChildWindow::resize(int, int) {}
void ChildWindow::present(const Surface&) {}
bool ChildWindow::nextEvent(WindowEvent&) { return false; }
void ChildWindow::takeFocus() {}
void ChildWindow::hideHostWindow(int) {}

} // namespace vantor::platform
