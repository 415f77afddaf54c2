/*
 * Moves a target between appeared, disappeared and dead, switching its aim points, helper and hit
 * colliders to match and raising events. Both appearance flags start false, so the first call of
 * either Appear or Disappear goes through. Subclasses can hang one pending action on the end of a
 * disappearance.
 */
#include "targets/Target.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "kit/ButtonState.h"
#include "targets/Helper.h"

namespace veka {

namespace {
void SetActive(const Ref<Transform>& t, bool value) {
    if (t) t->gameObject()->SetActive(value);
}
}  // namespace

void Target::Appear() {
    if (_isAppear) return;
    _isDisappear = false;
    _isAppear = true;
    _isDead = false;
    // An action still waiting from the previous disappearance would otherwise run on a target that
    // is back in view.
    CancelEndOfDisappearance();
    SetActive(autoTarget, true);
    SetActive(lightningTarget, true);
    for (const auto& t : otherAutoTargets) SetActive(t, true);
    if (helper) helper->ActiveHelper(true);
    for (const auto& c : triggers)
        if (c) c->SetEnabled(true);
    OnAppear.Invoke();
}

void Target::Disappear() {
    if (_isDisappear) return;
    _isDisappear = true;
    _isAppear = false;
    if (hideAutoTargetOnDisappear) SetActive(autoTarget, false);
    if (hideLightningTargetOnDisappear) SetActive(lightningTarget, false);
    if (hideOtherTargetsOnDisappear)
        for (const auto& t : otherAutoTargets) SetActive(t, false);
    if (hideHelperOnDisappear && helper) helper->ActiveHelper(false);
    if (hideTriggersOnDisappear)
        for (const auto& c : triggers)
            if (c) c->SetEnabled(false);
    OnDisappear.Invoke();
    if (!_isDead) OnSurvive.Invoke();
}

void Target::Dead(bool disappear) {
    if (_isDead) return;
    // Set before Disappear, which reads it to tell a death from a survival: a kill raises
    // OnDisappear and OnDead but not OnSurvive.
    _isDead = true;
    if (disappear) Disappear();
    OnDead.Invoke();
}

void Target::AtEndOfDisappearance(std::function<void()> action) {
    CancelEndOfDisappearance();
    if (!state) return;
    Ref<Target> self(this);
    _endOfDisappearance = state->_endDesappear.AddListener([self, action = std::move(action)] {
        if (!self) return;
        // Unregistered before the action runs, so that a new action registered from inside it is
        // kept.
        self->CancelEndOfDisappearance();
        action();
    });
}

void Target::CancelEndOfDisappearance() {
    if (_endOfDisappearance && state) state->_endDesappear.RemoveListener(_endOfDisappearance);
    _endOfDisappearance = 0;
}

}  // namespace veka
