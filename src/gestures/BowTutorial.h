#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace veka {

class Animator;
class Camera;
class RectTransform;
class Transform;

/// The bow tutorial's demonstration: a cursor glides from the screen centre onto a target, then the hand
/// goes to the throw button and the tutorial charges ("Charge").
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

    /// The operations the tutorial's animation calls by name.
    static void RegisterAnimationEvents();

    void Start() override;
    void LateUpdate() override;
    /// Called by the tutorial's animation.
    void SimulateMovementCursor();
    void SetHandToButton();
    /// The hand pointer onto the target (at start, and when the animation plays the demonstration again).
    void SetHandToTarget();

private:
    bool TargetOnScreen(float& x, float& y) const;
};

}  // namespace veka
