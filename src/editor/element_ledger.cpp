#include "editor/element_ledger.h"

#include <utility>

namespace vantor::editor {

void ElementLedger::beginFrame() {
    currentCount = 0;
}

void ElementLedger::record(const void* identity, const PixelRect& area, const ElementKey& key) {
    if (currentCount == current.size()) {
        current.emplace_back();
    }
    // Assigned into the kept entry, so its key reuses the storage of earlier frames.
    Entry& entry = current[currentCount++];
    entry.identity = identity;
    entry.area = area;
    entry.key = key;
}

void ElementLedger::endFrame(FrameDamage& damage, bool nothingToBuildOn) {
    bool sameElements = hasPrevious && !nothingToBuildOn && previousCount == currentCount;
    for (std::size_t i = 0; sameElements && i < currentCount; ++i) {
        sameElements = previous[i].identity == current[i].identity;
    }
    if (!sameElements) {
        damage.addWholeFrame();
    } else {
        for (std::size_t i = 0; i < currentCount; ++i) {
            const Entry& was = previous[i];
            const Entry& now = current[i];
            if (was.area != now.area || !(was.key == now.key)) {
                damage.add(was.area);
                damage.add(now.area);
            }
        }
    }
    std::swap(previous, current);
    previousCount = currentCount;
    hasPrevious = true;
}

void ElementLedger::forget() {
    hasPrevious = false;
}

} // namespace vantor::editor
