#pragma once

namespace veka {

/// The courtyard's guards as the difficulty sees them: the patrols' run speed and the guards in bushes.
class IRailGuards {
public:
    virtual ~IRailGuards() = default;
    /// Run speed of every guard patrolling a rail.
    virtual void SetSpeedTargetRail(float speed) = 0;
    /// Deactivates the guards hidden in bushes and drops them from play.
    virtual void RemoveTargetBush() = 0;
};

}  // namespace veka
