#include "targets/ScriptedPath.h"

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"

namespace veka {

void ScriptedPath::Start() {
    if (!animator) animator = Ref<Animator>(GetComponent<Animator>());
}

void ScriptedPath::Update() {
    if (Animator* a = animator.Get()) a->speed = speed;
}

}  // namespace veka
