#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace veka {

class Animator;
class Camera;
class RectTransform;
class Transform;

/// The bow tutorial's demonstration: a cursor glides from the screen centre onto a target, then the hand
/// goes to the throw button and the tutorial charges ("Charge"). It moves in steps of `1 / stepsPerSecond`
/// (its animator is left to it), plays `plays` times, then rests on its last pose until the pointer moves,
/// a finger touches or the tutorial goes: an untouched card is a still screen.
class BowTutorial : public Component {
public:
    Ref<Animator> tutorialGameplay;
    Ref<Transform> targetTransform;
    Ref<RectTransform> handTransform;
    Ref<RectTransform> cursorTransform;
    Ref<RectTransform> buttonTransform;
    Ref<Camera> camera;
    float acceleration = 10.f;
    float maxSpeed = 30.f;
    float _currentSpeed = 0.f;
    bool simulateCursor = false;
    float stepsPerSecond = 20.f;
    int plays = 1;

    /// The operations the tutorial's animation calls by name.
    static void RegisterAnimationEvents();

    void Start() override;
    void LateUpdate() override;
    /// Called by the tutorial's animation.
    void SimulateMovementCursor();
    void SetHandToButton();
    /// The hand pointer onto the target (at start, and when the animation plays the demonstration again).
    void SetHandToTarget();
    /// Called by the tutorial's animation at the end of a play: the next play, or the rest.
    void PlayEnded();
    bool resting() const { return resting_; }

private:
    bool TargetOnScreen(float& x, float& y) const;
    void Glide(float dt);

    float pending_ = 0.f;
    int played_ = 0;
    bool resting_ = false;
    Vector2 restingPointer_{0, 0};
};

}  // namespace veka
