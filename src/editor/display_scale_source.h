#pragma once
// Where a new editor's display scale comes from: the user's "[Editor] Scale=" in settings.ini,
// else the desktop's DPI and work area, read as the update panel reads them (one short
// connection to the display, a few milliseconds). UI thread; asked once per instance, when the
// host first asks for the editor's size or opens it.

namespace vantor::editor {

inline constexpr const char* kEditorSection = "Editor";
inline constexpr const char* kScaleKey = "Scale";

float readDisplayScale();

} // namespace vantor::editor
