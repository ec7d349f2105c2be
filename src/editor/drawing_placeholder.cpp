// PLACEHOLDER: replaced by the drawing code.
#include "editor/editor_paint.h"

namespace vantor::editor {

int KnobBodyCache::keyFor(float) { return kKnobBodyMinKey; }
const platform::Surface* KnobBodyCache::body(float) { return nullptr; }
void KnobBodyCache::clear() {}
int KnobBodyCache::size() const { return 0; }
void drawStaticContent(platform::Canvas&) {}
void drawDynamicContent(platform::Canvas&, const EditorScene&, KnobBodyCache&) {}

} // namespace vantor::editor
