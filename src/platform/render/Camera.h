#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/Ray.h"

namespace veka {

/// A view of the world: perspective or orthographic, looking along its object's +Z. Screen points are
/// pixels (origin bottom-left) with z the distance in world units in front of the camera; viewport
/// points are the same over the camera's rectangle in 0..1.
class Camera : public Component {
public:
    /// A rectangle: origin bottom-left.
    struct Rect {
        float x = 0, y = 0, width = 1, height = 1;
    };
    enum class ClearFlags { Skybox, SolidColor, Depth, Nothing };

    Camera();
    ~Camera() override;

    /// The first enabled camera tagged "MainCamera" (or marked `isMainCamera`), or null.
    static Camera* main();
    /// Enabled cameras in the order they were enabled.
    static const std::vector<Camera*>& allCameras();
    /// Enabled cameras by ascending `depth` (drawing order), ties in enabling order.
    static void GetAllCamerasByDepth(std::vector<Camera*>& out);

    bool orthographic = false;
    /// Half the view's height in world units (orthographic).
    float orthographicSize = 5.f;
    /// Vertical field of view in degrees (perspective).
    float fieldOfView = 60.f;
    /// Width over height below which the view stops narrowing: a narrower screen shows the width of this
    /// shape and more height, rather than cropping the sides (0: the view always keeps its height).
    float minAspect = 0.f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    /// Normalised rectangle of the screen this camera draws into.
    Rect rect{0, 0, 1, 1};
    float depth = 0.f;
    uint32_t cullingMask = 0xffffffffu;
    ClearFlags clearFlags = ClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.f};
    /// Counts as the main camera even without the "MainCamera" tag.
    bool isMainCamera = false;

    /// Pixel rectangle on the screen.
    Rect pixelRect() const;
    float pixelWidth() const { return pixelRect().width; }
    float pixelHeight() const { return pixelRect().height; }
    /// Width over height of the pixel rectangle.
    float aspect() const;
    /// Half the view's height at depth `z` (at 1 for a perspective view's tangent), after `minAspect`.
    float HalfHeightAt(float z) const;

    /// Pose used for views and conversions: the transform's, moved by the shake offset.
    Vector3 viewPosition() const;
    Quaternion viewRotation() const;
    /// An offset in the camera's own axes (for shaking); not written to the transform.
    void SetShakeOffset(const Vector3& position, const Quaternion& rotation);
    Vector3 shakePosition() const { return shakePosition_; }

    /// World → camera space, the camera looking down −Z (OpenGL style).
    Matrix4 worldToCameraMatrix() const;
    /// Camera space → clip space (OpenGL depth range −1..1).
    Matrix4 projectionMatrix() const;

    Ray ScreenPointToRay(const Vector3& screen) const;
    Ray ViewportPointToRay(const Vector3& viewport) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    /// Half extents of the view at distance `z` in front of the camera.
    Vector2 HalfExtentsAt(float z) const;
    Vector3 shakePosition_{0, 0, 0};
    Quaternion shakeRotation_{1, 0, 0, 0};
};

}  // namespace veka
