#pragma once
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"

namespace veka {

class Animator;
class ButtonState;
class Helper;
class Transform;

/// Something to throw at: appears, dies or leaves alive, and exposes the points aiming aids and powers aim at.
class Target : public Component {
public:
    Ref<Transform> target;
    Ref<Animator> animator;
    Ref<ButtonState> state;
    bool hideAutoTargetOnDisappear = true;
    Ref<Transform> autoTarget;
    bool hideLightningTargetOnDisappear = true;
    Ref<Transform> lightningTarget;
    bool hideOtherTargetsOnDisappear = true;
    std::vector<Ref<Transform>> otherAutoTargets;
    bool hideTriggersOnDisappear = true;
    /// The hit colliders, 3D or 2D.
    std::vector<Ref<Component>> triggers;
    bool hideHelperOnDisappear = true;
    Ref<Helper> helper;

    Event<> OnAppear;
    Event<> OnDead;
    Event<> OnDisappear;
    /// The target left the scene alive.
    Event<> OnSurvive;

    bool IsAppear() const { return _isAppear; }
    bool IsDead() const { return _isDead; }
    bool IsDisappear() const { return _isDisappear; }

    /// Ignored while appeared.
    virtual void Appear();
    /// Ignored while disappeared.
    virtual void Disappear();
    /// Ignored when already dead: disappears, then fires `OnDead`.
    void Dead() { Dead(true); }
    /// The same, left in view when `disappear` is false (its own reaction plays out before it disappears).
    void Dead(bool disappear);

protected:
    /// Runs `action` once, when the state relay next ends a disappearance (none without a relay); a new
    /// appearance cancels it.
    void AtEndOfDisappearance(std::function<void()> action);

    bool _isAppear = false;
    bool _isDead = false;
    bool _isDisappear = false;

private:
    void CancelEndOfDisappearance();
    ListenerId _endOfDisappearance = 0;
};

}  // namespace veka
