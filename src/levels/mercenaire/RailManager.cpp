/*
 * Draws the walking order of a rail's villagers and mercenaries once, then sends them off one by
 * one on frame timers, round after round. InitTargets fills _poolTargets through Place, which also
 * arms each walker's wait. UpdateTargets then has to run every frame to count the waits down, and
 * the last departure starts the pause that re-arms the whole order. Hits on mercenaries come back
 * through UnvailableTarget, which passes them on to the gameplay manager. A negative timer means
 * idle.
 */
#include "levels/mercenaire/RailManager.h"

#include <algorithm>

#include "kit/ButtonState.h"
#include "mission/GameplayManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/services/Random.h"
#include "targets/IUnavailableTargets.h"
#include "targets/ScriptedPath.h"
#include "targets/TargetSprite.h"

namespace veka {

void RailManager::SetGameplayManager(GameplayManager* manager) { gameplayManager = Ref<GameplayManager>(manager); }

void RailManager::InitTargets() {
    _allInit = false;
    _currentNbVillager = 0;
    _currentNbMercenaire = 0;
    _cycleIn = -1.f;
    _poolTargets.clear();
    const int total = Total();
    _poolTargets.reserve(size_t(std::max(total, 0)));
    _invokeIn.assign(size_t(std::max(total, 0)), -1.f);
    _invokeIndex.assign(size_t(std::max(total, 0)), 0);
    if (total < 1) return;
    // With 4 villagers and 2 mercenaries the ratio is 2, so a draw between 0 and 1 passes every
    // time and lastByRule alone makes them alternate: V M V M V, then the last V through the final
    // branch, as no mercenary is left.
    const float ratio = amountMercenaire > 0 ? float(amountVillager) / float(amountMercenaire) : 1.f;
    bool lastByRule = false;
    for (int n = 0; n < total; ++n) {
        const float r = Random::value();
        const bool villagerLeft = _currentNbVillager < amountVillager && size_t(_currentNbVillager) < poolVillager.size();
        const bool mercenaryLeft =
            _currentNbMercenaire < amountMercenaire && size_t(_currentNbMercenaire) < poolMercenaire.size();
        const bool byRule = !lastByRule && r <= ratio;
        lastByRule = false;
        if (byRule && villagerLeft) {
            Place(poolVillager[size_t(_currentNbVillager)].Get(), true);
            lastByRule = true;
        } else if (mercenaryLeft) {
            Place(poolMercenaire[size_t(_currentNbMercenaire)].Get(), false);
        } else if (villagerLeft) {
            Place(poolVillager[size_t(_currentNbVillager)].Get(), true);
        }
    }
}

void RailManager::Place(TargetSprite* walker, bool villager) {
    // The counters move even for an empty pool entry, so the index keeps its place in the schedule
    // while the slot in _poolTargets may be lower.
    const int index = _currentNbVillager + _currentNbMercenaire;
    if (villager) ++_currentNbVillager;
    else ++_currentNbMercenaire;
    if (!walker) return;
    // A villager struck is a miss at its place on the one hit road (the "bad" remark at its screen x).
    if (villager) walker->hitClass = HitClass::DEFAULT;
    else {
        Ref<RailManager> self(this);
        Ref<TargetSprite> mercenary(walker);
        walker->_onHit.AddListener([self, mercenary] {
            if (self && mercenary && !mercenary->IsDead()) self->UnvailableTarget(mercenary.Get());
        });
    }
    _poolTargets.emplace_back(walker);
    // InvokeTarget looks the walker up in _poolTargets, so it has to be added first.
    InvokeTarget(walker, index);
}

void RailManager::InvokeTarget(TargetSprite* target, int index) {
    for (size_t slot = 0; slot < _poolTargets.size(); ++slot)
        if (_poolTargets[slot].Get() == target) {
            _invokeIn[slot] = secondBetweenInvokeTarget * float(index);
            _invokeIndex[slot] = index;
            return;
        }
}

void RailManager::Invoke(size_t slot) {
    _invokeIn[slot] = -1.f;
    if (TargetSprite* walker = _poolTargets[slot].Get()) {
        walker->gameObject()->SetActive(true);
        if (Animator* a = walker->GetAnimator()) a->SetTrigger("Invoke");
    }
    if (_invokeIndex[slot] + 1 == Total()) _allInit = true;
}

// Timers on the frame rather than routines: a round of the procession allocates nothing.
void RailManager::UpdateTargets() {
    const float dt = Time::deltaTime;
    for (size_t slot = 0; slot < _poolTargets.size(); ++slot) {
        if (_invokeIn[slot] < 0.f) continue;
        _invokeIn[slot] -= dt;
        if (_invokeIn[slot] <= 0.f) Invoke(slot);
    }
    if (_allInit) {
        _allInit = false;
        // The pause equals one gap, so rounds join evenly: six walkers 2 s apart leave at 0 to 10
        // s and the first sets off again at about 12 s.
        _cycleIn = secondBetweenInvokeTarget;
        return;
    }
    if (_cycleIn < 0.f) return;
    _cycleIn -= dt;
    if (_cycleIn > 0.f) return;
    _cycleIn = -1.f;
    for (size_t slot = 0; slot < _poolTargets.size(); ++slot) {
        // Slot 0 gets a wait of 0, which is not negative, so it leaves on the next call.
        _invokeIn[slot] = secondBetweenInvokeTarget * float(slot);
        _invokeIndex[slot] = int(slot);
    }
}

void RailManager::UnvailableTarget(TargetSprite* target) {
    if (!target || std::none_of(_poolTargets.begin(), _poolTargets.end(), [target](const Ref<TargetSprite>& t) {
            return t.Get() == target;
        }))
        return;
    if (target->state) {
        Ref<TargetSprite> walker(target);
        // The body, the first child, is hidden only once the disappearance ends; the walker's own
        // object stays active.
        target->state->_endDesappear.AddListener([walker] {
            if (!walker) return;
            Transform* main = walker->MainTransform() ? walker->MainTransform() : walker->transform();
            if (main->childCount() > 0) main->GetChild(0)->gameObject()->SetActive(false);
        });
    }
    if (auto* counting = dynamic_cast<IUnavailableTargets*>(gameplayManager.Get())) counting->UnavailableTarget(1);
}

void RailManager::SetSpeed(float speed) {
    for (const auto* pool : {&poolMercenaire, &poolVillager})
        for (const Ref<TargetSprite>& t : *pool)
            if (ScriptedPath* path = t ? t->GetComponent<ScriptedPath>() : nullptr) path->SetSpeed(speed);
    // Keeps the walkers about as far apart at the new pace: 2 s at speedTarget 1 becomes 1 s at
    // speed 2. A speed of 0 leaves the gap alone, as it would divide by zero.
    if (speed > 0.f) secondBetweenInvokeTarget = secondBetweenInvokeTarget * speedTarget / speed;
}

}  // namespace veka
