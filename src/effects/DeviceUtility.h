#pragma once

namespace veka {

/// The shape of the screen (the window's drawable area on a desktop).
class DeviceUtility {
public:
    /// The tablet form: a screen squarer than 3:2 (width / height below 1.5); the phone form otherwise.
    static bool IsTabletByRatio();
    static bool IsTabletByRatio(int width, int height);
};

}  // namespace veka
