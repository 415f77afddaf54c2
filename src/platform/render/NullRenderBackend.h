#pragma once
#include "platform/render/RenderBackend.h"

namespace veka {

/// Headless drawing: nothing is drawn; a screenshot is the first camera's background at the screen size.
class NullRenderBackend : public RenderBackend {
public:
    const char* name() const override { return "null"; }
    void DrawFrame() override { ++frames; }
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;
    long frames = 0;
};

}  // namespace veka
