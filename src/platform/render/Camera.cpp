/*
 * Keeps a shared list of the enabled cameras and turns a camera's pose, rectangle and lens
 * settings into matrices, point conversions and rays. World conversions and the view matrix start
 * from the same pose, the transform plus the shake offset, so picking follows a shaken view. The
 * projection and the conversions take the view's size from one half-height calculation. Screen
 * conversions go through viewport coordinates, using a pixel rectangle computed from the current
 * screen size.
 */
#include "platform/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Screen.h"

namespace veka {

namespace {
// Holds plain pointers and owns nothing, so a camera must leave before its memory goes; the
// destructor removes it even if `OnDisable` has not run.
std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

Camera::Camera() { DisableFrameHooks(); }

Camera::~Camera() { std::erase(Enabled(), this); }

void Camera::OnEnable() {
    auto& all = Enabled();
    if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

void Camera::OnDisable() { std::erase(Enabled(), this); }

Camera* Camera::main() {
    for (Camera* c : Enabled())
        if (!c->isDestroyed() && (c->isMainCamera || c->CompareTag("MainCamera"))) return c;
    return nullptr;
}

// This is the live list, so enabling or disabling a camera while iterating over it invalidates the
// iteration.
const std::vector<Camera*>& Camera::allCameras() { return Enabled(); }

void Camera::GetAllCamerasByDepth(std::vector<Camera*>& out) {
    out.assign(Enabled().begin(), Enabled().end());
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
}

Camera::Rect Camera::pixelRect() const {
    const float w = float(Screen::width), h = float(Screen::height);
    const float x0 = std::clamp(rect.x, 0.f, 1.f), y0 = std::clamp(rect.y, 0.f, 1.f);
    // Clamping the edges rather than the width keeps an overhanging rectangle's visible part in
    // place: x = -0.25 with width 1 gives edges 0 and 0.75.
    const float x1 = std::clamp(rect.x + rect.width, 0.f, 1.f), y1 = std::clamp(rect.y + rect.height, 0.f, 1.f);
    return {x0 * w, y0 * h, std::max(0.f, x1 - x0) * w, std::max(0.f, y1 - y0) * h};
}

float Camera::aspect() const {
    const Rect r = pixelRect();
    return r.height > 0.f && r.width > 0.f ? r.width / r.height : 1.f;
}

Vector3 Camera::viewPosition() const {
    const Transform* t = transform();
    return t->position() + t->rotation() * shakePosition_;
}

Quaternion Camera::viewRotation() const { return glm::normalize(transform()->rotation() * shakeRotation_); }

void Camera::SetShakeOffset(const Vector3& position, const Quaternion& rotation) {
    shakePosition_ = position;
    shakeRotation_ = glm::normalize(rotation);
}

Matrix4 Camera::worldToCameraMatrix() const {
    const Matrix4 world = glm::translate(Matrix4(1.f), viewPosition()) * glm::mat4_cast(viewRotation());
    // The flip is applied after the inverse pose, so a point 5 units in front of the camera ends
    // at z = -5.
    return glm::scale(Matrix4(1.f), Vector3(1, 1, -1)) * glm::inverse(world);
}

float Camera::HalfHeightAt(float z) const {
    const float a = aspect();
    // With `minAspect` 1 and an aspect of 0.5 the factor is 2: an orthographic size of 5 becomes a
    // half-height of 10, and the half-width stays 10 * 0.5 = 5.
    const float widen = minAspect > 0.f && a > 0.f && a < minAspect ? minAspect / a : 1.f;
    const float h = orthographic ? orthographicSize : z * std::tan(glm::radians(std::clamp(fieldOfView, 1e-3f, 179.f)) * 0.5f);
    return h * widen;
}

Matrix4 Camera::projectionMatrix() const {
    const float a = aspect();
    const float n = nearClipPlane, f = std::max(farClipPlane, nearClipPlane + 1e-4f);
    if (orthographic) {
        const float h = HalfHeightAt(1.f);
        return glm::ortho(-h * a, h * a, -h, h, n, f);
    }
    // The half-height at distance 1 is the tangent of half the angle, so this turns the widened
    // view back into a field of view.
    const float fov = 2.f * std::atan(HalfHeightAt(1.f));
    return glm::perspective(std::clamp(fov, 1e-5f, glm::radians(179.f)), a, std::max(n, 1e-5f), f);
}

Vector2 Camera::HalfExtentsAt(float z) const {
    const float h = HalfHeightAt(z);
    return {h * aspect(), h};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
    const Rect r = pixelRect();
    return {r.width > 0 ? (s.x - r.x) / r.width : 0.f, r.height > 0 ? (s.y - r.y) / r.height : 0.f, s.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
    const Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
    const Vector2 half = HalfExtentsAt(v.z);
    const Vector3 local((2.f * v.x - 1.f) * half.x, (2.f * v.y - 1.f) * half.y, v.z);
    return viewPosition() + viewRotation() * local;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& w) const {
    const Vector3 local = glm::inverse(viewRotation()) * (w - viewPosition());
    // A point level with the camera has no perspective projection: it goes to infinity.
    const float z = local.z;
    // Behind a perspective camera z and both extents are negative, which mirrors x and y; callers
    // must check the sign of the returned z.
    const Vector2 half = HalfExtentsAt(orthographic ? 1.f : (std::abs(z) > 1e-12f ? z : 1e-12f));
    return {(local.x / half.x + 1.f) * 0.5f, (local.y / half.y + 1.f) * 0.5f, z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

Vector3 Camera::WorldToScreenPoint(const Vector3& w) const { return ViewportToScreenPoint(WorldToViewportPoint(w)); }

Ray Camera::ViewportPointToRay(const Vector3& v) const {
    // Rays start on the near plane. A perspective ray takes its direction from the eye to that
    // point, so it needs a near distance above zero.
    const Vector3 origin = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
    if (orthographic) return Ray(origin, viewRotation() * Vector3(0, 0, 1));
    return Ray(origin, origin - viewPosition());
}

Ray Camera::ScreenPointToRay(const Vector3& s) const { return ViewportPointToRay(ScreenToViewportPoint(s)); }

}  // namespace veka
