#include "platform/linux/ui/double_click_rule.h"

#include "platform/child_window.h"

#include <cstdlib>

namespace vantor::platform {

bool DoubleClickRule::press(uint32_t timeMs, int x, int y) {
    // Unsigned subtraction keeps the interval right across the timestamp's wrap.
    const bool isDouble = havePrevious && timeMs - previousTime <= kDoubleClickMs &&
                          std::abs(x - previousX) <= kDoubleClickDistance &&
                          std::abs(y - previousY) <= kDoubleClickDistance;
    havePrevious = !isDouble;
    previousTime = timeMs;
    previousX = x;
    previousY = y;
    return isDouble;
}

} // namespace vantor::platform
