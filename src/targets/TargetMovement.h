#pragma once
#include <vector>

#include "platform/core/Ref.h"
#include "platform/events/Event.h"
#include "targets/Mover.h"

namespace veka {

class NavMeshAgent;
class Transform;

/// Walks a target along its waypoints on the navigation mesh, one after the other; after the last one the
/// agent is switched off for good. Its `speed` is the agent's walking speed (units/s): `SetSpeed` hands it
/// on at once, a speed written straight into the field is taken up at the next physics step.
class TargetMovement : public Mover {
public:
    Ref<NavMeshAgent> agent;
    std::vector<Ref<Transform>> targets;
    Event<> onStartMove;
    Event<> onStopMove;
    /// Waypoints advance while set.
    bool move = true;
    int _currentIdTarget = 0;

    void SetSpeed(float value) override;
    void StartMove();
    /// Waypoints stop advancing; the agent itself walks on to the current one.
    void StopMove();

    void Start() override;
    void FixedUpdate() override;
};

}  // namespace veka
