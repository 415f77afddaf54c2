#include "targets/ScriptedPath.h"

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"

namespace veka {

void ScriptedPath::SetSpeed(float value) {
    speed = value;
    if (!animator) animator = Ref<Animator>(GetComponent<Animator>());
    if (Animator* a = animator.Get()) a->speed = speed;
}

void ScriptedPath::Start() {
    if (!animator) animator = Ref<Animator>(GetComponent<Animator>());
}

void ScriptedPath::Update() {
    if (Animator* a = animator.Get()) a->speed = speed;
}

}  // namespace veka
