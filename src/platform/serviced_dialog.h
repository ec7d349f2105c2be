#pragma once
// A plug-in dialog (dialog_window.h) as its owners service it from the editor's idle calls: the
// window, the frame it is drawn into, the text cache of that drawing, whether it needs drawing
// again, and the programs its answers start. The owner keeps its own rules (what an event means,
// what an answer starts) and its drawing.
//
// Held by value by its owner; UI thread only. Programs are started without waiting for them;
// what is left of them is collected by the owner's service calls and, at teardown, here.

#include "platform/canvas.h"
#include "platform/dialog_window.h"
#include "platform/started_programs.h"

#include <cstdint>

namespace vantor::platform {

// The longest teardown waits for the short-lived starters of programs to end.
inline constexpr int kStarterReapMs = 100;

class ServicedDialog {
public:
    ServicedDialog() = default;
    // Closes the dialog and collects the starters still running, waiting at most kStarterReapMs.
    ~ServicedDialog() {
        close();
        starters.reapWithin(kStarterReapMs);
    }
    ServicedDialog(const ServicedDialog&) = delete;
    ServicedDialog& operator=(const ServicedDialog&) = delete;

    // Opens the dialog transient for `owner` and brings it to the front; an open one is only
    // brought to the front. Either way it is drawn again at the next repaint. False when no
    // window could be opened.
    bool show(uintptr_t owner, int width, int height, const char* title) {
        repaintPending = true;
        if (!window.isOpen() && !window.open(owner, width, height, title)) {
            return false;
        }
        window.raise();
        return true;
    }

    // The next pending event of an open dialog, without waiting. A dialog gone on its own (the
    // display went away) has no frame to keep.
    bool nextEvent(DialogEvent& event) {
        if (!window.isOpen() || !window.nextEvent(event)) {
            return false;
        }
        if (event.kind == DialogEventKind::Destroyed) {
            frame.release();
        }
        return true;
    }

    // Drops the window, its frame and its text cache; harmless when closed.
    void close() {
        window.close();
        frame.release();
        text.clear();
    }

    bool isOpen() const { return window.isOpen(); }
    uintptr_t nativeHandle() const { return window.nativeHandle(); }
    int width() const { return window.width(); }
    int height() const { return window.height(); }

    void askRepaint() { repaintPending = true; }
    bool repaintAsked() const { return repaintPending; }

    // Draws the frame again with draw(canvas) and shows it.
    template <typename Draw> void repaint(Draw&& draw) {
        repaintPending = false;
        if (frame.empty() && !frame.create(window.width(), window.height())) {
            return;
        }
        {
            Canvas canvas(frame, text);
            draw(canvas);
        }
        window.present(frame);
    }

    StartedPrograms& programs() { return starters; }

private:
    DialogWindow window;
    Surface frame;
    TextCache text;
    bool repaintPending = false;
    StartedPrograms starters;
};

} // namespace vantor::platform
