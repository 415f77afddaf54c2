#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"

namespace veka {

class NavMeshAgent;
class Transform;

/// Walks a target along its waypoints on the navigation mesh, one after the other; after the last one the
/// agent is switched off for good.
class TargetMovement : public Component {
public:
    /// The agent's walking speed (units/s); the one speed the difficulty scales.
    float speed = 1.f;
    Ref<NavMeshAgent> agent;
    std::vector<Ref<Transform>> targets;
    Event<> onStartMove;
    Event<> onStopMove;
    /// Waypoints advance while set.
    bool move = true;
    int _currentIdTarget = 0;

    void SetSpeed(float value);
    void StartMove();
    /// Waypoints stop advancing; the agent itself walks on to the current one.
    void StopMove();

    void Start() override;
    void FixedUpdate() override;
};

}  // namespace veka
