#pragma once
// A window's events between its window procedure, which makes them as messages arrive, and the
// idle pump, which takes them: a fixed ring, so no message allocates. The pump drains it every
// timer tick; only while the pump is held up (a modal loop of the host's) can it fill, and then
// further pointer moves are dropped first, as the system itself merges them. The editor's
// events and its dialogs' share the ring, each with its own event type.

#include "platform/child_window.h"
#include "platform/dialog_window.h"

#include <array>
#include <cstddef>

namespace vantor::platform::windows {

template <typename Event, auto kPointerMove> class EventRing {
public:
    void push(const Event& event) {
        if (count == ring.size()) {
            if (event.kind == kPointerMove) {
                return;
            }
            pop(dropped); // the oldest goes, so what matters most recently stays
        }
        ring[(first + count) % ring.size()] = event;
        ++count;
    }
    bool pop(Event& event) {
        if (count == 0) {
            return false;
        }
        event = ring[first];
        first = (first + 1) % ring.size();
        --count;
        return true;
    }

private:
    static constexpr std::size_t kCapacity = 256;
    std::array<Event, kCapacity> ring{};
    std::size_t first = 0;
    std::size_t count = 0;
    Event dropped;
};

using WindowEventQueue = EventRing<WindowEvent, WindowEventKind::PointerMove>;
using DialogEventQueue = EventRing<DialogEvent, DialogEventKind::PointerMove>;

} // namespace vantor::platform::windows
