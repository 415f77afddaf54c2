#pragma once

namespace veka {

class GlRenderBackend;
class GlTextCache;
class GameObject;
class Text;

/// Paints the interface canvases (images with their fills, texts) through the backend, canvas by canvas in
/// sorting order and, inside one, in hierarchy order.
class CanvasPainter {
public:
    static void Install();
    static void Paint(GlRenderBackend& backend);

private:
    static void PaintObject(GlRenderBackend& backend, GlTextCache& texts, const GameObject& object, float scale);
    /// A text in its face, broken to its box's width and aligned in it, with its outline.
    static void PaintText(GlRenderBackend& backend, GlTextCache& texts, const Text& text, float scale);
};

}  // namespace veka
