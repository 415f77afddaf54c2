#include "targets/ScriptedPath.h"

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"

namespace veka {

void ScriptedPath::SetSpeed(float value) {
    speed = value;
    Apply();
}

// A speed written straight into the field is taken up on the next frame.
void ScriptedPath::Update() {
    if (speed != applied_) Apply();
}

void ScriptedPath::Apply() {
    if (!animator) animator = Ref<Animator>(GetComponent<Animator>());
    Animator* a = animator.Get();
    if (!a) return;
    if (speedParameter.empty()) a->speed = speed;
    else a->SetFloat(speedParameter, speed);
    applied_ = speed;
}

}  // namespace veka
