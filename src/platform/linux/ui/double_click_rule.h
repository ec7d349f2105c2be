#pragma once
// Tells a double-click from a press: the second button-1 press within kDoubleClickMs of the
// previous one and within kDoubleClickDistance pixels of it on each axis. Times are the X
// server's 32-bit millisecond timestamps, which wrap about every 49 days.

#include <cstdint>

namespace vantor::platform {

class DoubleClickRule {
public:
    // Records a press; true when it completes a double-click. A double-click starts no new
    // pair, so a third quick press counts as a plain press again (as on Windows).
    bool press(uint32_t timeMs, int x, int y);
    // Forget the previous press (for example when the window is reopened).
    void reset() { havePrevious = false; }

private:
    bool havePrevious = false;
    uint32_t previousTime = 0;
    int previousX = 0;
    int previousY = 0;
};

} // namespace vantor::platform
