#pragma once
// The instance's side of the editor's link (editor/plugin_link.h): what the editor's rules reach
// of the instance, and the service windows above the editor that the instance owns.

#include "editor/plugin_link.h"

namespace vantor {

class PluginInstance;

// The link acts on `instance`, which must outlive it (the instance holds its editor).
editor::PluginLink editorLinkOf(PluginInstance& instance);

} // namespace vantor
