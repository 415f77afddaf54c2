#pragma once
#include <cstdint>
#include <vector>

namespace veka {

/// Draws the loaded scenes' renderers each frame: `null` (headless) or `gl` (a window).
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual const char* name() const = 0;
    /// Draws every camera's view and the interface.
    virtual void DrawFrame() = 0;
    /// The last drawn frame as RGBA rows, top row first. False when there is no frame.
    virtual bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) = 0;
};

}  // namespace veka
