#pragma once
#include <vector>

#include "platform/core/Math.h"

namespace veka {

class Component;
class Texture;

/// One camera as a backend draws it: matrices, clearing, viewport and order.
struct CameraView {
    Matrix4 view{1.f};
    Matrix4 projection{1.f};
    Vector3 position{0, 0, -10};
    Vector3 forward{0, 0, 1};
    Color background{0.19f, 0.3f, 0.47f, 1};
    bool clearColor = true;
    bool clearDepth = true;
    bool orthographic = true;
    /// Normalised viewport rectangle (x, y, width, height), origin bottom-left.
    Vector4 viewport{0, 0, 1, 1};
    float depth = 0;
    /// Layers drawn (bit per object layer).
    uint32_t cullingMask = 0xffffffffu;
    /// The camera component, or null for the default view.
    const Component* camera = nullptr;
};

/// The enabled cameras' views, lowest depth first. With no camera, one default orthographic view for a
/// screen of `aspect` (width / height): 5 units half-height, from (0, 0, −10) looking along +Z.
void CollectCameraViews(std::vector<CameraView>& out, float aspect);
/// World → camera space with the camera looking down −Z (world forward is +Z).
Matrix4 ViewMatrixFor(const Vector3& position, const Quaternion& rotation);

}  // namespace veka
