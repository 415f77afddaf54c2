#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "gestures/AimAssist.h"
#include "gestures/GestureEvent.h"
#include "mission/BowWeakness.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/input/GestureTouch.h"
#include "platform/physics/LayerMask.h"

namespace veka {

class Camera;
class SwipeGestureRecognizer;
class TapGestureRecognizer;

/// Turns an upward flick of one or more fingers into throws: a world start point under the finger near the
/// camera, and aim points on the scene's invisible aiming surface, fanned out when one finger must throw
/// several projectiles. The weapon variants throw; this base only announces the swipe.
class SwipeGestureManager : public Component, public BowWeakness::ThrowInput {
public:
    Ref<Camera> projectionCamera;
    /// Layers of the aiming surfaces.
    LayerMask projectionPlane{1 << Layers::ProjectionPlane};
    /// Stretch of the swipe before it is projected: above 1 throws farther than the finger went.
    float multiplyVelocity = 1.f;
    /// Fractions of the screen's width and height bounding the start and the end positions.
    Vector2 startSwipeLine{1.f, 0.f};
    Vector2 endSwipeLine{1.f, 0.f};
    /// Most fingers tracked, and most projectiles a multi-finger swipe throws.
    int maxSwipe = 3;
    /// Cooldown after a throw, real seconds (frozen while the game is paused).
    float timeBetweenThrow = 0.5f;
    bool _canThrow = true;
    GestureEvent onSwipe;

    Vector3 _start{0, 0, 0};
    Vector3 _end{0, 0, 0};
    std::vector<Vector3> _ends;
    std::shared_ptr<SwipeGestureRecognizer> swipeGesture;
    int _generateSwipe_number = 1;
    float _generateSwipe_angle = 20.f;

    /// Player aids, read from the settings when the component starts. Half-angle in degrees of the cone in
    /// which each throw bends towards the nearest standing target (0: none).
    float assistedAimCone = 0.f;
    /// A tap on a standing target throws at it as a swipe towards it would.
    bool tapToThrow = false;
    /// How far from a target's body a tap still picks it, as a fraction of the screen's height.
    float tapReach = 0.12f;
    std::shared_ptr<TapGestureRecognizer> tapGesture;
    /// The weapon's flight speed the aids lead a moving target by, world units per second.
    float aidFlightSpeed = 28.f;

    SwipeGestureManager();
    ~SwipeGestureManager() override;

    int GenerateSwipe() const { return _generateSwipe_number; }
    void GenerateSwipe(int value) { _generateSwipe_number = value; }
    float GenerateSwipeAngle() const { return _generateSwipe_angle; }
    void GenerateSwipeAngle(float value) { _generateSwipe_angle = value; }
    float MultiplyVelocity() const override { return multiplyVelocity; }
    void SetMultiplyVelocity(float value) override { multiplyVelocity = value; }

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Every state change of the swipe recogniser.
    virtual void SwipeGestureCallback(SwipeGestureRecognizer& gesture);
    /// A finished tap: with `tapToThrow`, one throw at the standing target under it.
    virtual void TapGestureCallback(const TapGestureRecognizer& gesture);

    /// `_start`, `_end` and `_ends` of a finished swipe; false when its fan cannot be made (nothing to throw).
    bool InitThrowDirection(const SwipeGestureRecognizer& gesture);
    /// World start point for a screen point.
    Vector3 GetStartThrow(const Vector2& screenPoint) const;
    /// The swipe's start and end on the screen, held inside the start and end lines, at near-plane depth.
    Vector3 GetStartTouchWorld() const;
    Vector3 GetStartTouchWorld(const Vector2& screenPoint) const;
    Vector3 GetEndTouchWorld() const;
    /// The point 2 units along the camera ray through `screenPosition`.
    Vector3 GetScreenPointToWorld(const Vector3& screenPosition) const;
    /// The aiming surface under `screenPosition`, raised by `offsetY`; the world origin when there is none.
    Vector3 GetWorldPositionOnPlane(const Vector3& screenPosition, float offsetY) const;
    /// One aim point per tracked finger (at most `maxSwipe`), all from `start`, into `out`.
    void GetEndTouchesWorld(const Vector3& start, const std::vector<GestureTouch>& touches, std::vector<Vector3>& out) const;
    /// A fan of `GenerateSwipe` aim points around the swipe from `s` to `x`, into `out`; false (and logged)
    /// when a fanned direction never meets the aim line.
    bool GenerateAdditionalSwipe(const Vector3& s, const Vector3& x, std::vector<Vector3>& out) const;
    /// Starts the cooldown.
    void CanThrowAfter(float second);
    void CanThrow() { _canThrow = true; }
    bool IsCoolingDown() const { return !_canThrow; }

protected:
    /// An ended upward flick.
    static bool IsUpwardFlick(const SwipeGestureRecognizer& gesture);
    /// The camera of the aim rays (the main camera when none is set).
    Camera* ProjectionCamera() const;
    /// Whether the weapon may throw now (its cooldown and its powers).
    virtual bool CanThrowNow() const { return _canThrow; }
    /// Throws from `_start` at `_ends` as the weapon does after a swipe.
    virtual void ThrowAims() {}
    /// Bends each of `_ends` with a standing target within `assistedAimCone` onto the way to meet it.
    void AssistAim();

private:
    /// Counts the cooldown down by real time while the game is not paused; frees the throw at its end.
    void CoolDown();
    Vector3 Clamp(const Vector2& point, const Vector2& line) const;
    float cooldownLeft_ = 0.f;
    /// The frame the cooldown started in, which it does not count; −1 when none runs.
    int64_t cooldownFrom_ = -1;
    AimAssist assist_;
    bool lending_ = false;
};

}  // namespace veka
