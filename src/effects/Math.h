#pragma once
#include "platform/core/Math.h"

namespace veka {

/// Geometry helpers of the gestures, the grid movements and the bounces.
class Math {
public:
    enum class Axis { X = 0, Y = 1, Z = 2 };
    /// The unit vector of `axis`.
    static Vector3 AxisVector(Axis axis) {
        return axis == Axis::X ? Vector3(1, 0, 0) : (axis == Axis::Y ? Vector3(0, 1, 0) : Vector3(0, 0, 1));
    }
    /// The point where the infinite lines through (start1, end1) and (start2, end2) meet; throws
    /// `std::domain_error` ("Lines are parallel") when they do not.
    static Vector2 GetIntersectionLines(const Vector2& start1, const Vector2& end1, const Vector2& start2,
                                        const Vector2& end2);
    /// (sin a · radius, cos a · radius) for an angle a drawn uniformly in [rangeMin, rangeMax] radians.
    static Vector2 RandomPointOnUnitCircle(float radius, float rangeMin, float rangeMax);
    /// `min` below the range, `max` above it, else `value`.
    static float Clamp(float value, float min, float max) { return value < min ? min : (value > max ? max : value); }
};

}  // namespace veka
