/*
 * Rotation and vector helpers on top of GLM. Angles cross the interface in degrees and are
 * converted to radians, or back, at each GLM or standard library call. Most of the guards here
 * keep zero-length input or rounding error from turning into NaN.
 */
#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>

#include <glm/gtx/quaternion.hpp>

namespace veka::math {

Quaternion Euler(const Vector3& d) {
    const Quaternion qx = glm::angleAxis(d.x * kDeg2Rad, Vector3(1, 0, 0));
    const Quaternion qy = glm::angleAxis(d.y * kDeg2Rad, Vector3(0, 1, 0));
    const Quaternion qz = glm::angleAxis(d.z * kDeg2Rad, Vector3(0, 0, 1));
    // The rightmost factor acts first, so this product gives Z, then X, then Y. ToEuler relies on
    // exactly this order.
    return qy * qx * qz;
}

Vector3 ToEuler(const Quaternion& q) {
    // Inverse of R = Ry * Rx * Rz: m[2][1] = -sin(x) in column-major terms.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    const float sx = -m[2][1];
    float x, y, z;
    // Close to 90 degrees of pitch, Y and Z turn about the same axis and cannot be told apart, so
    // the other branch sets Z to 0 and gives the whole turn to Y.
    if (std::abs(sx) < 0.9999f) {
        x = std::asin(sx);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270.
    auto wrap = [](float deg) {
        deg = std::fmod(deg, 360.f);
        return deg < 0 ? deg + 360.f : deg;
    };
    return {wrap(x * kRad2Deg), wrap(y * kRad2Deg), wrap(z * kRad2Deg)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    if (glm::length(forward) < 1e-6f) return Quaternion(1, 0, 0, 0);
    const Vector3 f = glm::normalize(forward);
    // The order of both cross products matters: up (0,1,0) and forward (0,0,1) must give right
    // (1,0,0), or the matrix would be a mirror image and not a rotation.
    Vector3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {
        // Up parallel to forward: pick any perpendicular.
        r = glm::cross(std::abs(f.y) < 0.99f ? Vector3(0, 1, 0) : Vector3(1, 0, 0), f);
    }
    r = glm::normalize(r);
    const Vector3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) { return glm::slerp(a, b, Clamp01(t)); }

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    return glm::angleAxis(degrees * kDeg2Rad, glm::normalize(axis));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    return glm::rotation(glm::normalize(from), glm::normalize(to));
}

float Angle(const Vector3& a, const Vector3& b) {
    const float la = glm::length(a), lb = glm::length(b);
    if (la < 1e-9f || lb < 1e-9f) return 0.f;
    // Rounding can push the cosine slightly past 1, where acos returns NaN.
    const float c = glm::clamp(glm::dot(a, b) / (la * lb), -1.f, 1.f);
    return std::acos(c) * kRad2Deg;
}

float Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, hence the absolute value. The dot product is the cosine of
    // half the angle: 0.7071 gives 45, doubled to 90 degrees.
    const float d = std::min(std::abs(glm::dot(a, b)), 1.f);
    return 2.f * std::acos(d) * kRad2Deg;
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
    const Vector3 d = target - current;
    const float len = glm::length(d);
    // The zero test still matters when maxDistance is negative, since d / len would then divide by
    // zero.
    if (len <= maxDistance || len == 0.f) return target;
    return current + d / len * maxDistance;
}

}  // namespace veka::math
