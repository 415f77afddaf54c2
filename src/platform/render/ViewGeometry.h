#pragma once
#include "platform/core/Math.h"

namespace veka {

class Camera;
class Collider2D;

/// Small vector and screen operations that throwing, gestures and targets share.
struct ViewGeometry {
    /// Counter-clockwise rotation of a 2D vector.
    static Vector2 Rotate(Vector2 v, float degrees);
    /// Drops the axis named by the unit vector `up`.
    static Vector2 ToVector2(Vector3 v, Vector3 up);
    /// Puts a 2D vector back in the plane normal to `up`.
    static Vector3 ToVector3(Vector2 v, Vector3 up);
    /// Inside the screen, in pixels (the bottom edge excluded).
    static bool InScreen(Vector3 p);
    /// The world point projects inside the screen through `camera`.
    static bool InCameraView(Vector3 v, const Camera& camera);
    /// The point of the 2D collider nearest to `point`; `point` itself when it lies inside or on it.
    static Vector2 ClosestPoint(const Collider2D& collider, Vector2 point);
};

}  // namespace veka
