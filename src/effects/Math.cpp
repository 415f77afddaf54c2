/*
 * Intersects two lines by Cramer's rule and picks random points on a circle.
 */
#include "effects/Math.h"

#include <cmath>
#include <stdexcept>

#include "platform/services/Random.h"

namespace veka {

Vector2 Math::GetIntersectionLines(const Vector2& start1, const Vector2& end1, const Vector2& start2,
                                   const Vector2& end2) {
    // Each line becomes a * x + b * y = c. For (0,0)-(2,2) and (0,2)-(2,0), d is -8 and the result
    // is (1, 1).
    const float a1 = end1.y - start1.y, b1 = start1.x - end1.x, c1 = a1 * start1.x + b1 * start1.y;
    const float a2 = end2.y - start2.y, b2 = start2.x - end2.x, c2 = a2 * start2.x + b2 * start2.y;
    // Also zero when a line's two points coincide.
    const float d = a1 * b2 - a2 * b1;
    if (d == 0.f) throw std::domain_error("Lines are parallel");
    return {(b2 * c1 - b1 * c2) / d, (a1 * c2 - a2 * c1) / d};
}

Vector2 Math::RandomPointOnUnitCircle(float radius, float rangeMin, float rangeMax) {
    const float angle = Random::Range(rangeMin, rangeMax);
    // Sine gives x, so angle 0 points along +y and grows towards +x.
    return {std::sin(angle) * radius, std::cos(angle) * radius};
}

}  // namespace veka
