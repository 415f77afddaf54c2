/*
 * Runs the pop-up cycle as a chain of timed waits and animation events. `NextWave` picks a living
 * target and starts the hidden wait, `Update` then triggers "Appear", and the end of that
 * animation starts the visible wait. When it runs out, `Update` triggers "Disappear", whose end
 * event leads back to `NextWave`. `InitTargets` connects these events and starts the first turn,
 * so the pools must be filled before it is called.
 */
#include "targets/HideTargetManager.h"

#include "kit/ButtonState.h"
#include "mission/GameplayManager.h"
#include "platform/core/GameObject.h"
#include "platform/animation/Animator.h"
#include "platform/core/Time.h"
#include "targets/IUnavailableTargets.h"
#include "targets/TargetSprite.h"

namespace veka {

void HideTargetManager::SetGameplayManager(GameplayManager* manager) { gameplayManager = Ref<GameplayManager>(manager); }

TargetSprite* HideTargetManager::CurrentTarget() const {
    // `_idWave` is -1 until the first turn, which gives no current target.
    return _idWave >= 0 && size_t(_idWave) < poolTarget.size() ? poolTarget[size_t(_idWave)].Get() : nullptr;
}

void HideTargetManager::InitTargets() {
    poolTarget.clear();
    poolTarget.reserve(poolMercenaire.size() + poolVillager.size());
    // The listeners belong to the targets, which may outlive this manager, so they hold a `Ref`
    // and test it before calling back.
    Ref<HideTargetManager> self(this);
    for (const Ref<TargetSprite>& m : poolMercenaire) {
        if (!m) continue;
        poolTarget.push_back(m);
        Ref<TargetSprite> mercenary = m;
        m->_onHit.AddListener([self, mercenary] {
            // A mercenary that already counts as dead when the event is raised is not reported.
            if (self && mercenary && !mercenary->IsDead()) self->UnvailableTarget(mercenary.Get());
        });
    }
    for (const Ref<TargetSprite>& v : poolVillager) {
        if (!v) continue;
        // A villager's strike is the one minor miss of the hit road.
        v->hitClass = HitClass::MINOR;
        poolTarget.push_back(v);
    }
    for (const Ref<TargetSprite>& t : poolTarget) {
        if (!t->state) continue;
        t->state->_endAppear.AddListener([self] {
            if (self) self->isAppear();
        });
        t->state->_endDesappear.AddListener([self] {
            if (self) self->isDisappear();
        });
    }
    NextWave();
}

void HideTargetManager::NextWave() {
    // A fallen mercenary no longer pops up: its turn would never end.
    for (size_t tries = 0; tries < poolTarget.size(); ++tries) {
        // Steps to the next index and wraps: with three targets the order is 0, 1, 2, 0. The loop
        // makes at most one full round, so it ends even when every target is dead, and the cycle
        // then stops.
        _idWave = _idWave + 1 >= int(poolTarget.size()) ? 0 : _idWave + 1;
        if (TargetSprite* t = CurrentTarget(); t && !t->IsDead()) {
            _wait = Wait::APPEAR;
            // `timeDisappear` is how long a target stays hidden before it appears, and
            // `timeAppear` how long it stays in view.
            _waitLeft = timeDisappear;
            return;
        }
    }
    _wait = Wait::NONE;
}

void HideTargetManager::AppearTarget() {
    if (TargetSprite* t = CurrentTarget(); t && t->GetAnimator()) t->GetAnimator()->SetTrigger("Appear");
}

void HideTargetManager::DisappearTarget(bool) {
    if (TargetSprite* t = CurrentTarget(); t && t->GetAnimator()) t->GetAnimator()->SetTrigger("Disappear");
}

void HideTargetManager::isAppear() {
    _wait = Wait::DISAPPEAR;
    _waitLeft = timeAppear;
}

void HideTargetManager::isDisappear() { NextWave(); }

void HideTargetManager::UnvailableTarget(TargetSprite* target) {
    bool found = false;
    // Only a target of this pool may stop the cycle. Null is tested as well, because an emptied
    // entry of the pool would match it.
    for (const Ref<TargetSprite>& t : poolTarget) found = found || t.Get() == target;
    if (!target || !found) return;
    // Dropping the wait keeps `Update` from sending "Disappear" to the target that was hit.
    _wait = Wait::NONE;
    if (Animator* a = target->GetAnimator()) a->SetTrigger("Stop");
    // The cast gives null when there is no manager or its mission does not count unavailable
    // targets, and the report is then skipped.
    if (auto* counting = dynamic_cast<IUnavailableTargets*>(gameplayManager.Get())) counting->UnavailableTarget(1);
}

void HideTargetManager::SetSpeed(float speed) {
    // A factor of 0.5 turns waits of 5 and 2 seconds into 2.5 and 1. Repeated calls multiply
    // together, and a wait already running keeps its remaining time.
    timeAppear *= speed;
    timeDisappear *= speed;
}

void HideTargetManager::Update() {
    if (_wait == Wait::NONE) return;
    _waitLeft -= Time::deltaTime;
    if (_waitLeft > 0.f) return;
    const Wait done = _wait;
    // The wait is cleared before the trigger is sent, so it fires once and the cycle rests until
    // the animation's end event starts the next wait.
    _wait = Wait::NONE;
    if (done == Wait::APPEAR) AppearTarget();
    else DisappearTarget(false);
}

}  // namespace veka
