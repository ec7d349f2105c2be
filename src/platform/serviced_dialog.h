#pragma once
// A plug-in dialog (dialog_window.h) as its owners service it from the editor's idle calls: the
// window, the frame it is drawn into, the text cache of that drawing, whether it needs drawing
// again, and the programs its answers start. Every dialog is owned the same way: show() it,
// service() it from each idle call (it answers once, when it closes, or answers None), close()
// it unanswered. The owner keeps its own rules (what an event means, what an answer starts) and
// its drawing; the routing of events to those rules is here, once.
//
// The rules are any object with these operations (plain classes: no virtual calls):
//     DialogReaction pointerMove(int x, int y);
//     DialogReaction leftPress(int x, int y);
//     DialogReaction leftRelease(int x, int y);
//     DialogAnswer keyPress(int virtualKey);
//     DialogAnswer closeRequest();
//     void draw(Canvas& canvas);
//
// Held by value by its owner; UI thread only. Programs are started without waiting for them;
// what is left of them is collected by the owner's service calls and, at teardown, here.

#include "platform/canvas.h"
#include "platform/dialog_answer.h"
#include "platform/dialog_window.h"
#include "platform/started_programs.h"

#include <cstdint>

namespace vantor::platform {

// The longest teardown waits for the short-lived starters of programs to end.
inline constexpr int kStarterReapMs = 100;

// What the rules make of a pointer event.
struct DialogReaction {
    DialogAnswer answer = DialogAnswer::None; // the dialog closes with it
    bool redraw = false;                      // it looks different now
    bool startMove = false;                   // a press that moves the window with the pointer
};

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

    // Opens the dialog transient for `owner` as `geometry` says and brings it to the front; an
    // open one is only brought to the front. Either way it is drawn again at the next repaint.
    // False when no window could be opened.
    bool show(uintptr_t owner, const DialogGeometry& geometry, const char* title) {
        repaintPending = true;
        if (!window.isOpen() && !window.open(owner, geometry, title)) {
            return false;
        }
        window.raise();
        return true;
    }

    // Collects the ended starters, drains the dialog's events through `rules` until one answers,
    // and repaints with rules.draw when asked. An answer closes the dialog and is returned, once;
    // None while it stays open, when it is gone without one (the display went away) and when
    // none is open.
    template <typename Rules> DialogAnswer service(Rules& rules) {
        starters.reapEnded();
        DialogAnswer answer = DialogAnswer::None;
        DialogEvent event;
        while (answer == DialogAnswer::None && nextEvent(event)) {
            answer = route(rules, event);
        }
        if (answer != DialogAnswer::None) {
            close();
            return answer;
        }
        if (window.isOpen() && repaintPending) {
            repaint([&rules](Canvas& canvas) { rules.draw(canvas); });
        }
        return DialogAnswer::None;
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

    // The dialog's content changed outside its events: drawn again at the next service().
    void askRepaint() { repaintPending = true; }

    StartedPrograms& programs() { return starters; }

private:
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

    // The next pending event of an open dialog, without waiting. A dialog gone on its own has
    // no frame to keep.
    bool nextEvent(DialogEvent& event) {
        if (!window.isOpen() || !window.nextEvent(event)) {
            return false;
        }
        if (event.kind == DialogEventKind::Destroyed) {
            frame.release();
        }
        return true;
    }

    template <typename Rules> DialogAnswer route(Rules& rules, const DialogEvent& event) {
        switch (event.kind) {
        case DialogEventKind::Expose:
            repaintPending = true;
            break;
        case DialogEventKind::PointerMove:
            return react(rules.pointerMove(event.x, event.y), event);
        case DialogEventKind::LeftPress:
            return react(rules.leftPress(event.x, event.y), event);
        case DialogEventKind::LeftRelease:
            return react(rules.leftRelease(event.x, event.y), event);
        case DialogEventKind::KeyPress:
            return rules.keyPress(event.virtualKey);
        case DialogEventKind::CloseRequest:
            return rules.closeRequest();
        case DialogEventKind::Destroyed:
            // Gone without an answer: nothing to act on.
            break;
        }
        return DialogAnswer::None;
    }

    DialogAnswer react(const DialogReaction& reaction, const DialogEvent& event) {
        repaintPending = repaintPending || reaction.redraw;
        if (reaction.startMove) {
            window.startMove(event.rootX, event.rootY);
        }
        return reaction.answer;
    }

    DialogWindow window;
    Surface frame;
    TextCache text;
    bool repaintPending = false;
    StartedPrograms starters;
};

} // namespace vantor::platform
