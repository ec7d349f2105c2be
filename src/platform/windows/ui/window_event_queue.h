#pragma once
// The editor's events between the window procedure, which makes them as messages arrive, and
// the idle pump, which takes them: a fixed ring, so no message allocates. The pump drains it
// every timer tick; only while the pump is held up (a modal loop of the host's) can it fill,
// and then further pointer moves are dropped first, as the system itself merges them.

#include "platform/child_window.h"

#include <array>
#include <cstddef>

namespace vantor::platform::windows {

class WindowEventQueue {
public:
    void push(const WindowEvent& event) {
        if (count == ring.size()) {
            if (event.kind == WindowEventKind::PointerMove) {
                return;
            }
            pop(dropped); // the oldest goes, so what matters most recently stays
        }
        ring[(first + count) % ring.size()] = event;
        ++count;
    }
    bool pop(WindowEvent& event) {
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
    std::array<WindowEvent, kCapacity> ring{};
    std::size_t first = 0;
    std::size_t count = 0;
    WindowEvent dropped;
};

} // namespace vantor::platform::windows
