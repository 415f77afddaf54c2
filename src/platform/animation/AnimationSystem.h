#pragma once
#include "platform/core/Engine.h"

namespace veka {

/// Runs the timelines, then the animators, after `LateUpdate`.
class AnimationSystem : public EngineSystem {
public:
    /// The engine's animation system, added on first use.
    static AnimationSystem& Install(Engine& engine);
    void Animate() override;
};

}  // namespace veka
