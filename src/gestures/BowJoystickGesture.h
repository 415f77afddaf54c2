#pragma once
#include <memory>

#include "common/TournamentTypes.h"
#include "gestures/JoystickGesture.h"
#include "mission/BowWeakness.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"
#include "platform/physics/LayerMask.h"
#include "platform/routines/Routine.h"

namespace veka {

class Button;
class Camera;
class GestureRecognizer;
class Image;
class Projectile;
class RectTransform;
class Target;
class TapGestureRecognizer;
class Transform;
struct Ray;
struct RaycastHit;

/// The bow: the joystick moves the aiming cross, a tap locks the cross onto a target it then glides to, and
/// a draw judged against the cross height homes into the target, flies straight above or below it, or drops
/// in an arc when far too weak.
class BowJoystickGesture : public JoystickGesture, public BowWeakness::ThrowInput {
public:
    /// Judgement of a draw.
    enum class PowerType : int32_t { GOOD = 0, OVER = 1, UNDER = 2, VERYUNDER = 3 };

    Ref<Camera> projectionCamera;
    /// Aiming surfaces for the first aim point.
    LayerMask projectionPlane{1 << Layers::ProjectionPlane};
    /// Surfaces that give the final aim point.
    LayerMask limitMask{1 << Layers::ProjectionPlane};
    /// What a well-judged shot may home into.
    LayerMask targetMask{(1 << Layers::MajorTarget) | (1 << Layers::Target) | (1 << Layers::MinorTarget)};
    /// What a tap may lock the cross onto.
    LayerMask autotargetMask{(1 << Layers::MajorTarget) | (1 << Layers::Target) | (1 << Layers::MinorTarget)};
    /// The aiming cross (its screen position in pixels).
    Ref<RectTransform> Target;
    Ref<Transform> Bow;
    Ref<Button> ThrowButton;
    /// The draw gauge; its fill amount is the draw, 0 to 1.
    Ref<Image> Filled;
    Ref<Transform> ArrowStart;
    float minimumPower = 0.1f;
    /// Half-width of the well-judged band, fractions of the screen height.
    float nearPower = 0.1f;
    /// Most a draw may exceed the cross height, fractions of the screen height.
    float maxOverPower = 0.2f;
    /// Reload, real seconds.
    float timeBetweenThrow = 0.5f;
    float acceleration = 10.f;
    float maxSpeed = 30.f;
    /// Pixels from the locked point at which the cross snaps onto it.
    float minimumDistance = 50.f;
    /// Scales every draw before it is judged (below 1 for a character weak with the bow).
    float multiplyVelocity = 1.f;
    /// Played at each shot.
    std::string shotSound = "throw/arrow";
    float shotVolume = 0.8f;

    Ref<Projectile> _projectile;
    bool _canThrow = true;
    Vector3 _end{0, 0, 0};
    Ref<veka::Target> _autoTarget;
    Ref<Transform> _autoTargetTransform;
    Vector3 _localAutoTarget{0, 0, 0};
    float _currentSpeed = 0.f;
    float _remainingDistance = 0.f;
    std::shared_ptr<TapGestureRecognizer> tapGesture;

    /// After each shot: its judgement and how it flew.
    Event<int> onShot;
    PowerType lastPowerType = PowerType::GOOD;
    ThrowType lastThrowType = ThrowType::NONE;

    BowJoystickGesture();
    ~BowJoystickGesture() override;

    Projectile* GetProjectile() const;
    bool CanThrow() const { return _canThrow; }
    /// Stops a running reload and forgets the nocked arrow (without deactivating it).
    void CanThrow(bool value);

    float MultiplyVelocity() const override { return multiplyVelocity; }
    void SetMultiplyVelocity(float value) override { multiplyVelocity = value; }

    /// The judgement of a draw of `power` with the cross at height fraction `a`; `b` becomes the aimed height.
    static PowerType Judge(float power, float a, float nearPower, float maxOverPower, float& b);

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void JoystickExecuted(OnScreenJoystick* script, Vector2 amount) override;

    void ThrowProjectile(float power);
    void TapOnScreen(const Vector3& screenPoint);
    void InitArrow();
    void ResetAutoTarget();
    bool HitTarget(const Vector3& screenPosition, int mask, RaycastHit& hit) const;
    Vector3 GetWorldPositionOnPlane(const Vector3& screenPosition, float offsetY) const;
    Vector3 GetWorldPositionOnPlaneLimit(const Vector3& screenPosition, float offsetY) const;
    Vector3 GetWorldPositionOnPlaneLimit(const Ray& ray) const;
    Routine CanThrowAfter(float second);

    /// The cross position, pixels.
    Vector2 CrossPosition() const;
    /// Where on the screen an arrow shot with `power` now would come down: below the cross when drawn short,
    /// on it when drawn right, above it when drawn too far.
    Vector2 ReachOnScreen(float power) const;
    void SetCrossPosition(Vector2 position);
    bool Locked() const;

private:
    Camera* ProjectionCamera() const;
    void FaceEnd();
    void TapCallback(GestureRecognizer& gesture);
    RoutineHandle reload_;
};

}  // namespace veka
