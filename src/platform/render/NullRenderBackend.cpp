/*
 * Answers a screenshot request without drawing, by filling the image with one opaque colour: the
 * first collected view's background, or black without views.
 */
#include "platform/render/NullRenderBackend.h"

#include <algorithm>

#include "platform/render/CameraView.h"
#include "platform/render/Screen.h"

namespace veka {

bool NullRenderBackend::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    // At least one pixel each way, so the aspect ratio below never divides by zero.
    width = std::max(1, Screen::width);
    height = std::max(1, Screen::height);
    std::vector<CameraView> views;
    CollectCameraViews(views, float(width) / float(height));
    Color c = views.empty() ? Color::Black() : views.front().background;
    // Adding 0.5 rounds to nearest: 0.5 becomes 128.
    auto byte = [](float v) { return uint8_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    rgba.resize(size_t(width) * size_t(height) * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = byte(c.r);
        rgba[i + 1] = byte(c.g);
        rgba[i + 2] = byte(c.b);
        rgba[i + 3] = 255;
    }
    return true;
}

}  // namespace veka
