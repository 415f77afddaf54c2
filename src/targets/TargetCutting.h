#pragma once
#include <array>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"
#include "targets/Direction.h"
#include "targets/SpriteCutting.h"
#include "targets/Target.h"

namespace veka {

class Collider2D;
class Rigidbody;
class Rigidbody2D;
class SpriteRenderer;

/// A target the blade cuts in two along its stroke: once per appearance, into the half-sprite pair lying
/// under the stroke for its direction; the halves fly apart on their own 2D bodies.
class TargetCutting : public Target {
public:
    Ref<SpriteRenderer> mainSprite;
    Ref<SpriteRenderer> firstCutSpriteRenderers;
    Ref<SpriteRenderer> secondCutSpriteRenderers;
    Ref<Rigidbody2D> firstCutRigibody;
    Ref<Rigidbody2D> secondCutRigibody;
    /// The whole target's body, stopped where it is cut.
    Ref<Rigidbody> _rigidbody;
    /// The cut zone, a trigger.
    Ref<Collider2D> _collider2D;
    /// Layers of the colliders that cut (all by default).
    int cutterMask = -1;
    float mainForceImpulse = 0.f;
    float cutForceImpulse = 0.f;
    float cutTorqueImpulse = 0.f;
    Vector3 _enterPoint{1, 1, 1};
    Vector3 _exitPoint{1, 1, 1};
    Event<> onHit;
    std::vector<SpriteCutting> _horizontalSpritesCutting;
    std::vector<SpriteCutting> _verticalSpritesCutting;
    std::vector<SpriteCutting> _leftDiagonalSpritesCutting;
    std::vector<SpriteCutting> _rightDiagonalSpritesCutting;
    /// By `Direction`: the four arrays above.
    std::array<std::vector<SpriteCutting>, 4> _spritesCutting;

    /// The direction of a stroke from `s` to `e` (local points): within 20° of an axis it follows the axis.
    static Direction CutDirection(const Vector2& s, const Vector2& e);
    /// The pair under `position` among `count` slices of `sliceWidth` centred on the target, halves to even.
    static int SliceIndex(float position, float sliceWidth, int count);

    void Init();
    /// Whole again: the cut zone on, the main picture shown, the halves home, still and hidden.
    void Reset();
    void Cut(const Vector3& start, const Vector3& end);
    void Appear() override;
    void Disappear() override;

    /// The direction and pair of the last cut (−1 when the last stroke split nothing).
    Direction lastDirection() const { return _lastDirection; }
    int lastIndex() const { return _lastIndex; }

    void Start() override;
    bool ListensToTriggers() const override { return true; }
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;

private:
    bool Cuts(const Collider2D& other) const;
    void Rest(SpriteRenderer* half, Rigidbody2D* body);

    Direction _lastDirection = Direction::HORIZONTAL;
    int _lastIndex = -1;
};

}  // namespace veka
