/*
 * Passes scaled and unscaled frame time to the timelines, then the animators.
 */
#include "platform/animation/AnimationSystem.h"

#include "platform/animation/Animator.h"
#include "platform/animation/PlayableDirector.h"
#include "platform/core/Time.h"

namespace veka {

AnimationSystem& AnimationSystem::Install(Engine& engine) {
    // Returning the existing system keeps a second Install from advancing everything twice a
    // frame.
    if (auto* s = engine.GetSystem<AnimationSystem>()) return *s;
    return *engine.AddSystem(std::make_unique<AnimationSystem>());
}

void AnimationSystem::Animate() {
    PlayableDirector::UpdateAll(Time::deltaTime, Time::unscaledDeltaTime);
    Animator::UpdateAll(Time::deltaTime, Time::unscaledDeltaTime);
}

}  // namespace veka
