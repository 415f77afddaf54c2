/*
 * Turns an upward flick into shuriken throws. The callback filters the gesture, lets the base
 * class fill `_start` and `_ends`, then calls ThrowAims, which either throws at those points and
 * starts the cooldown, or sends homing projectiles at the markers while the automatic-aim power
 * plays. Awake and OnDestroy keep one registered instance per engine.
 */
#include "gestures/OtageSwipeGestureManager.h"

#include "platform/core/Transform.h"
#include "throwing/ProjectileManager.h"

namespace veka {

void OtageSwipeGestureManager::Awake() {
    if (OtageSwipeGestureManager* other = Instance(); other && other != this) {
        Destroy(this);
        return;
    }
    instance_ = Ref<OtageSwipeGestureManager>(this);
}

void OtageSwipeGestureManager::OnDestroy() {
    // A duplicate turned away in Awake is not the registered instance, so it leaves the slot
    // alone.
    if (Instance() == this) instance_.value().Reset();
    SwipeGestureManager::OnDestroy();
}

void OtageSwipeGestureManager::SwipeGestureCallback(SwipeGestureRecognizer& gesture) {
    if (!IsUpwardFlick(gesture) || !CanThrowNow()) return;
    if (!InitThrowDirection(gesture)) return;
    ThrowAims();
}

bool OtageSwipeGestureManager::CanThrowNow() const {
    return _canThrow && !(lightingShuriken && lightingShuriken->IsPlaying());
}

void OtageSwipeGestureManager::ThrowAims() {
    _autoTargets.clear();
    ProjectileManager* launcher = ProjectileManager::Instance();
    if (!autoShuriken || !autoShuriken->IsPlaying()) {
        if (launcher) launcher->ThrowProjectiles(_start, _ends, launcher->defaultThrowtype);
        // Cleared before CanThrowAfter, which may set it back at once when the time is zero.
        _canThrow = false;
        CanThrowAfter(timeBetweenThrow);
        return;
    }
    aims_.clear();
    offsets_.clear();
    for (int id = 0; id < autoShuriken->TargetCount(); ++id) {
        Transform* marker = nullptr;
        if (!autoShuriken->GetTargetTransform(id, marker) || !marker) continue;
        _autoTargets.emplace_back(marker);
        // A marker without a parent is aimed at directly.
        aims_.push_back(marker->parent() ? marker->parent() : marker);
        offsets_.push_back(marker->parent() ? marker->localPosition() : Vector3(0, 0, 0));
    }
    if (launcher && !aims_.empty()) launcher->ThrowProjectiles(_start, aims_, ThrowType::HOMING, offsets_, false);
}

}  // namespace veka
