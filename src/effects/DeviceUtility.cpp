#include "effects/DeviceUtility.h"

#include <cstdint>

#include "platform/render/Screen.h"

namespace veka {

bool DeviceUtility::IsTabletByRatio() { return IsTabletByRatio(Screen::width, Screen::height); }

bool DeviceUtility::IsTabletByRatio(int width, int height) {
    // In whole numbers, so that exactly 3:2 is a phone.
    return height > 0 && int64_t(width) * 2 < int64_t(height) * 3;
}

}  // namespace veka
