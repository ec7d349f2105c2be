#pragma once
// The editor's contract with the host: open as a child of the host's window, close, size, and
// the idle pump that drains the window's events and runs the 25 ms repaint tick. Everything runs
// on the host's UI thread, inside the host's effEdit* calls or the window's timer message; no
// thread, no nested event loop.

#include "editor/editor_scene.h"
#include "editor/editor_window.h"
#include "platform/child_window.h"

#include <cstdint>

namespace vantor::editor {

// 1 when a window was created; 0 when one is already open or creation failed.
intptr_t openEditor(EditorWindow& editor, void* parent);
// Harmless without a window and when repeated.
void closeEditor(EditorWindow& editor);
// effEditIdle, and the window's own timer where it has one: pending events first, then one
// repaint tick per 25 ms elapsed, at most one repaint.
void idleEditor(EditorWindow& editor, uint64_t nowMs);
// One window event, guarded: a fault inside is logged under "WndProc" and the editor goes on.
void handleWindowEvent(EditorWindow& editor, const platform::WindowEvent& event, uint64_t nowMs);

// Decides the display scale (display_scale_source.h) unless it is already settled. Before the
// host's first size request or open: hosts size their window from that request.
void settleDisplayScale(EditorWindow& editor);
// The window's size in pixels at the editor's scale, as the host is told it.
int editorPixelWidth(const EditorWindow& editor);
int editorPixelHeight(const EditorWindow& editor);

// The size dot: compact <-> full size, the window resized and the host told.
void toggleCompact(EditorWindow& editor);
// The scale menu's choice (clamped to 0.75..3), for the full and the compact size alike: the
// window resized and the host told. Kept by the instance for its next editor; settings.ini is
// not written (the product only reads it).
void setDisplayScale(EditorWindow& editor, float displayScale);
// Hides the host's window around the editor (the hide dot).
void hideHostWindow(EditorWindow& editor);

// What the next frame shows.
EditorScene sceneOf(const EditorWindow& editor);

} // namespace vantor::editor
