#pragma once
#include "gestures/IPowerState.h"
#include "gestures/SwipeGestureManager.h"
#include "mission/KeiWeakness.h"
#include "platform/core/InterfaceRef.h"
#include "platform/core/PerEngine.h"

namespace veka {

class JaugeManager;
class ProjectileSprite;

/// The blowgun swipe: each dart costs breath by the swipe's length; short of breath, it flies only part of
/// the way. Darts are sprite throws between two screen points.
class BlowgunSwipeGesture : public SwipeGestureManager, public KeiWeakness::BreathInput {
public:
    /// Swipes are ignored while it plays.
    InterfaceRef<IPowerState> chainBlowgun;
    /// Darts cost no breath while it plays.
    InterfaceRef<IPowerState> infiniteBlowgun;
    /// The breath gauge, 0 to 1.
    Ref<JaugeManager> jauge;
    /// Breath cost of the shortest (x) and of a full-diagonal (y) swipe.
    Vector2 rangeBlowEnergy{0.1f, 0.2f};
    /// Fraction of the swipe's length kept when breath is short.
    float slowDownPercent = 0.8f;
    /// Scale of the reference (diagonal) length.
    float factorScreenLenght = 1.f;
    Vector3 _start2D{0, 0, 0};
    Vector3 _end2D{0, 0, 0};
    float _diagonalScreenLength = 0.f;

    static BlowgunSwipeGesture* Instance() { return instance_.value().Get(); }

    void Awake() override;
    void OnDestroy() override;
    void SwipeGestureCallback(SwipeGestureRecognizer& gesture) override;
    /// With tap-to-throw, a tap blows a dart from the bottom of the screen straight up to the finger.
    void TapGestureCallback(const TapGestureRecognizer& gesture) override;

    /// The swipe's held start and end, on the screen.
    void InitThrowDirection2D(const SwipeGestureRecognizer& gesture);
    void SetRangeBlowEnergy(const Vector2& range) override { rangeBlowEnergy = range; }
    /// A projectile from the sprite launcher's pool.
    virtual ProjectileSprite* CreateProjectile();

private:
    /// Blows one dart from `_start2D` to `_end2D`, paid for with breath.
    void Blow();
    static inline PerEngine<Ref<BlowgunSwipeGesture>> instance_;
};

}  // namespace veka
