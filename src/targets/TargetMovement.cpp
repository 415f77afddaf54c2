/*
 * Sends a navigation agent to the targets in turn. Start gives the first destination; while
 * movement is on, FixedUpdate gives the next at each arrival and switches the agent off after the
 * last.
 */
#include "targets/TargetMovement.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshAgent.h"

namespace veka {

void TargetMovement::SetSpeed(float value) {
    speed = value;
    if (agent) agent->SetSpeed(value);
}

void TargetMovement::Start() {
    if (!agent) return;
    agent->SetSpeed(speed);
    if (_currentIdTarget >= 0 && _currentIdTarget < int(targets.size()) && targets[size_t(_currentIdTarget)])
        agent->SetDestination(targets[size_t(_currentIdTarget)]->position());
}

void TargetMovement::FixedUpdate() {
    if (!agent) return;
    // Takes up a speed written straight into the field. The floor at 0 lets a negative speed match
    // an agent already at 0.
    if (agent->speed() != std::max(0.f, speed)) agent->SetSpeed(speed);
    if (!move || !agent->isActiveAndEnabled()) return;
    const float left = agent->remainingDistance();
    // Arrival needs a known distance of exactly 0 on a complete path, so an infinite distance or a
    // partial path does not advance the index.
    if (!std::isfinite(left) || left != 0.f || agent->pathStatus() != NavMeshPathStatus::PathComplete) return;
    ++_currentIdTarget;
    if (_currentIdTarget < int(targets.size())) {
        if (targets[size_t(_currentIdTarget)]) agent->SetDestination(targets[size_t(_currentIdTarget)]->position());
        return;
    }
    agent->updatePosition = false;
    agent->SetEnabled(false);
    move = false;
}

void TargetMovement::StartMove() {
    move = true;
    onStartMove.Invoke();
}

void TargetMovement::StopMove() {
    move = false;
    onStopMove.Invoke();
}

}  // namespace veka
