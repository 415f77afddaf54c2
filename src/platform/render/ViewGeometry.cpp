/*
 * Offers stateless helpers for rotating vectors, changing between 2D and 3D, and testing screen
 * positions. InCameraView projects a world point through the camera and leaves the bounds test to
 * InScreen, which ignores depth.
 */
#include "platform/render/ViewGeometry.h"

#include <cmath>

#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

namespace veka {

Vector2 ViewGeometry::Rotate(Vector2 v, float degrees) {
    const float a = degrees * 0.017453292f;
    const float c = std::cos(a), s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

Vector2 ViewGeometry::ToVector2(Vector3 v, Vector3 up) { return {up.x == 0.f ? v.x : v.y, up.y == 0.f ? v.y : v.z}; }

// With `up` (0, 1, 0), (3, 7) becomes (3, 0, 7); with (0, 0, 1) it becomes (3, 7, 0). Zero tests
// are exact.
Vector3 ViewGeometry::ToVector3(Vector2 v, Vector3 up) {
    const float x = up.x == 0.f ? v.x : 0.f;
    const float y = up.y != 0.f ? 0.f : (up.x == 0.f ? v.y : v.x);
    const float z = up.z == 0.f ? v.y : 0.f;
    return {x, y, z};
}

bool ViewGeometry::InScreen(Vector3 p) {
    return p.x >= 0.f && p.x <= static_cast<float>(Screen::width) && p.y > 0.f && p.y <= static_cast<float>(Screen::height);
}

bool ViewGeometry::InCameraView(Vector3 v, const Camera& camera) { return InScreen(camera.WorldToScreenPoint(v)); }

Vector2 ViewGeometry::ClosestPoint(const Collider2D& collider, Vector2 point) { return collider.ClosestPoint(point); }

}  // namespace veka
