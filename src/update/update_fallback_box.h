#pragma once
// What takes the update panel's place when its window cannot open: a Yes/No/Cancel message box
// (the shared self-drawn box, dialogs/message_box.h) in the panel's colours, offering the same
// three choices. It answers as the panel does: Yes (the updater), No (the release portal),
// Cancel for Cancel, Escape and the window manager's close.
//
// Held by value by the panel's window; UI thread only.

#include "dialogs/message_box.h"
#include "update/update_info.h"

#include <cstdint>
#include <string>

namespace vantor::update {

inline constexpr const char* kFallbackBoxTitle = "Vantor Audio Suite - Auto-Updater";

// "VANTOR AUDIO SUITE // UPDATE CONTROL", the product and its installed version, and what each
// button does.
std::string updateFallbackMessage(const UpdateInfo& info);

// The panel's own colours (update_panel_drawing.cpp), so that the box reads as the same panel.
dialogs::BoxPalette fallbackBoxPalette();

class UpdateFallbackBox {
public:
    // False when the box could not open either.
    bool show(uintptr_t owner, const UpdateInfo& info);
    // Drains the box's events and repaints it: the answer given in this call, None while it
    // stays open or none is open.
    platform::DialogAnswer service() { return box.service(); }
    void close() { box.close(); }
    bool isOpen() const { return box.isOpen(); }
    uintptr_t nativeHandle() const { return box.nativeHandle(); }

private:
    dialogs::MessageBox box;
};

} // namespace vantor::update
