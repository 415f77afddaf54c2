/*
 * Resolves line points to world space; an out-of-range index starts from the zero vector.
 */
#include "platform/render/LineRenderer.h"

#include "platform/core/Transform.h"

namespace veka {

Vector3 LineRenderer::WorldPosition(int index) const {
    Vector3 p = GetPosition(index);
    return useWorldSpace ? p : transform()->TransformPoint(p);
}

}  // namespace veka
