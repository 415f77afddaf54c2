#pragma once
#include <functional>
#include <string>

namespace veka {

/// Screenshots: the drawn frame written as a PNG file.
class ScreenCapture {
public:
    /// Writes the next drawn frame to `file` (after every change of the current frame); `done` receives
    /// the file (empty on failure; at once when no render system draws frames).
    static void CaptureScreenshot(const std::string& file, std::function<void(const std::string&)> done = {});
    /// Writes the last drawn frame now; false (and a log line) on failure.
    static bool CaptureNow(const std::string& file);
    /// A PNG from RGBA rows (top row first).
    static bool WritePng(const std::string& file, const unsigned char* rgba, int width, int height);
    /// Runs the pending captures (the render system calls it after drawing).
    static void ServePending();
    static bool pending();
};

}  // namespace veka
