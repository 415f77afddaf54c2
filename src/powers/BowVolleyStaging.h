#pragma once
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace veka {

class Animator;
class BowJoystickGesture;
class Camera;
class Sprite;
class SpriteAnimation;
class Transform;

/// The staging of the bow's arrow volley, called by the volley power: the bow charges ("ChargeSpell"), each
/// shot turns it to its target ("Hit"), sounds, flies home and draws a trail from the viewport point to the
/// target, the arrows strike with lightning, and the bow is released at the end ("UnchargeSpell").
class BowVolleyStaging : public Component {
public:
    Ref<BowJoystickGesture> bowGesture;
    /// The bow's transform, turned to each target.
    Ref<Transform> Bow;
    Ref<Animator> BowAnimator;
    /// Pool of trail animations, in order; one not playing is free.
    std::vector<Ref<SpriteAnimation>> TrailPowerAnimation;
    float maxScale = 1.f;
    /// Viewport point where trails start.
    Vector2 startOnViewPort{0.5f, 0.f};
    /// Depth in front of the camera at which trails are drawn.
    float trailDepth = 2.f;
    Ref<Camera> camera;
    std::vector<std::shared_ptr<Sprite>> defaultImpactSpriteAnimation;
    std::vector<std::shared_ptr<Sprite>> lightningImpactSpriteAnimation;

    BowVolleyStaging() { DisableFrameHooks(); }

    /// The volley begins: the bow blocked, charging, the pool's arrows striking with lightning.
    void PlayAction();
    /// One shot of the volley at `target`.
    void Shoot(Transform* target);
    /// The volley is over: the bow released with a new arrow.
    void EndVolley();
    /// The power charges again: the pool's arrows take their plain impact again.
    void Reload();
    /// A trail from the viewport point to `end` (screen pixels); none when every trail is busy.
    void SimulateTrail(const Vector2& end);

private:
    void Block();
    void SetImpactFrames(const std::vector<std::shared_ptr<Sprite>>& frames);
};

}  // namespace veka
