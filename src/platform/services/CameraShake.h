#pragma once
#include <array>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace veka {

class Camera;

/// Shakes the camera on its object: each shake fades in, then out, on scaled time (so a paused game
/// holds still), and moves the camera's view by smooth noise without touching its transform.
class CameraShake : public Component {
public:
    static constexpr int kMaxShakes = 8;

    /// World units of movement per unit of magnitude, per camera axis.
    Vector3 positionInfluence{0.15f, 0.15f, 0.15f};
    /// Degrees of turn per unit of magnitude, about each camera axis.
    Vector3 rotationInfluence{1.f, 1.f, 1.f};

    /// The shaker of the main camera, added to it on first use; null without a main camera.
    static CameraShake* Instance();

    /// One shake of `magnitude`, noise speed `roughness`, fading in over `fadeInTime` then out over
    /// `fadeOutTime` seconds. With every slot busy the weakest running shake gives way.
    void ShakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime);
    int activeShakes() const;
    void StopAll();

    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Shake {
        float magnitude = 0, roughness = 0, fadeIn = 0, fadeOut = 0;
        float fade = 0, tick = 0, seed = 0;
        bool fadingIn = true, active = false;
    };
    void Apply(const Vector3& position, const Vector3& degrees);
    std::array<Shake, kMaxShakes> shakes_{};
    float nextSeed_ = 0.f;
};

}  // namespace veka
