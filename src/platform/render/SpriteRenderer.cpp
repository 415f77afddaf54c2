/*
 * Computes a sprite's four corners in world space, counter-clockwise from the lower left in local
 * axes.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/core/Transform.h"

namespace veka {

void SpriteRenderer::WorldCorners(Vector3 out[4]) const {
    Vector2 s = size();
    Vector2 pivot = sprite ? sprite->pivot() : Vector2(0.5f);
    // Puts the pivot at the local origin: size 2×1 with a centred pivot spans -1..1 and -0.5..0.5.
    float x0 = -pivot.x * s.x, y0 = -pivot.y * s.y;
    float x1 = x0 + s.x, y1 = y0 + s.y;
    Matrix4 m = transform()->localToWorldMatrix();
    out[0] = Vector3(m * Vector4(x0, y0, 0, 1));
    out[1] = Vector3(m * Vector4(x1, y0, 0, 1));
    out[2] = Vector3(m * Vector4(x1, y1, 0, 1));
    out[3] = Vector3(m * Vector4(x0, y1, 0, 1));
}

}  // namespace veka
