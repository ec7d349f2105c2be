// PLACEHOLDER: replaced by the input rules.
#include "editor/editor_input.h"

#include "plugin/plugin_instance.h"

namespace vantor::editor {

void leftPress(PluginInstance&, int, int) {}
void leftRelease(PluginInstance&) {}
void pointerMove(PluginInstance&, int, int, bool) {}
void resetAt(PluginInstance&, int, int) {}
bool wheel(PluginInstance&, int, int, int, bool) { return false; }
bool keyDown(PluginInstance&, int, uint64_t) { return false; }
bool repaintTick(PluginInstance&, uint64_t) { return false; }

} // namespace vantor::editor
