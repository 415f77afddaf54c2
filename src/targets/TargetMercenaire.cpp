/*
 * Passes the run speed to the animator and makes the first hit fatal, after the base reaction and
 * the "Hit" animation trigger.
 */
#include "targets/TargetMercenaire.h"

#include "platform/core/GameObject.h"
#include "platform/animation/Animator.h"

namespace veka {

void TargetMercenaire::SpeedRun(float value) {
    speedRun = value;
    if (Animator* a = GetAnimator()) a->SetFloat("Speed", value);
}

void TargetMercenaire::Start() {
    // Set again ahead of the base Start, overriding a value changed since construction.
    _hideColliderOnStart = true;
    TargetSprite::Start();
}

void TargetMercenaire::Hit() {
    if (_isDead) return;
    TargetSprite::Hit();
    if (Animator* a = GetAnimator()) a->SetTrigger("Hit");
    Dead();
}

}  // namespace veka
