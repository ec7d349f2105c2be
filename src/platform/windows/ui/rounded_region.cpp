// The rounded window region.
#include "platform/windows/ui/rounded_region.h"

namespace vantor::platform::windows {

void applyRoundedRegion(HWND window, int width, int height, int cornerDiameter) {
    if (width <= 0 || height <= 0 || cornerDiameter <= 0) {
        return;
    }
    HRGN region = ::CreateRoundRectRgn(0, 0, width + 1, height + 1, cornerDiameter, cornerDiameter);
    if (region == nullptr) {
        return;
    }
    // The window owns the region once it is set; only a refused one is ours to delete.
    if (::SetWindowRgn(window, region, TRUE) == 0) {
        ::DeleteObject(region);
    }
}

} // namespace vantor::platform::windows
