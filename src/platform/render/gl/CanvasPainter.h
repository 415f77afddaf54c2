#pragma once

namespace veka {

class GlRenderBackend;
class GameObject;

/// Paints the interface canvases (images with their fills, texts) through the backend, canvas by canvas in
/// sorting order and, inside one, in hierarchy order.
class CanvasPainter {
public:
    static void Install();
    static void Paint(GlRenderBackend& backend);

private:
    static void PaintObject(GlRenderBackend& backend, const GameObject& object, float scale);
};

}  // namespace veka
