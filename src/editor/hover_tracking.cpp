#include "editor/hover_tracking.h"

#include "editor/layout.h"

namespace vantor::editor {

HoverState hoverAt(int x, int y, float xover1, float xover2, float xover3, bool restoreAvailable) {
    HoverState hover;
    hover.knob = hitKnob(x, y);
    hover.crossover = hitCrossover(x, y, xover1, xover2, xover3);
    hover.dot = hitHeaderDot(x, y);
    hover.updateBadge = kUpdateBadgeRect.contains(x, y);
    hover.feedback = kFeedbackRect.contains(x, y);
    hover.recover = restoreAvailable && kRecoverRect.contains(x, y);
    hover.match = kMatchRect.contains(x, y);
    hover.oversampling = kOversamplingRect.contains(x, y);
    hover.subMono = kSubMonoRect.contains(x, y);
    hover.clip = kClipRect.contains(x, y);
    hover.presetName = kPresetNameRect.contains(x, y);
    hover.previousPreset = kPreviousPresetRect.contains(x, y);
    hover.nextPreset = kNextPresetRect.contains(x, y);
    return hover;
}

} // namespace vantor::editor
