#pragma once

namespace veka {

/// The screen (the window's drawable area, or the headless size): pixels, origin bottom-left.
struct Screen {
    static inline int width = 1920;
    static inline int height = 1080;
    static inline float dpi = 160.f;
    static inline bool fullScreen = false;
    /// The display's whole area in pixels, the largest the window can grow to (0: not known, as headless).
    static inline int largestWidth = 0;
    static inline int largestHeight = 0;

    /// Screen sleep: `kNeverSleep` keeps the display awake, `kSystemSetting` leaves it to the system.
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;
    static inline int sleepTimeout = kSystemSetting;

    static void SetResolution(int w, int h) {
        width = w;
        height = h;
    }
    static void Reset() {
        width = 1920;
        height = 1080;
        dpi = 160.f;
        fullScreen = false;
        largestWidth = largestHeight = 0;
        sleepTimeout = kSystemSetting;
    }
};

}  // namespace veka
