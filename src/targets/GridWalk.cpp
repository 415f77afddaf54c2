/*
 * Moves the object in a straight line towards the next cell and snaps it there on arrival,
 * handling at most one cell per update. The end is noticed one update after the last cell, so
 * `onCell` comes before `onEnd`.
 */
#include "targets/GridWalk.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace veka {

void GridWalk::Restart(const Vector2& start) {
    at_ = start;
    step_ = 0;
    ended_ = false;
    transform()->SetPosition(Place(start));
}

void GridWalk::Update() {
    if (ended_ || speed <= 0.f) return;
    if (step_ >= steps.size()) {
        ended_ = true;
        onEnd.Invoke();
        return;
    }
    const Vector2 goal = at_ + steps[step_];
    const Vector3 target = Place(goal);
    const Vector3 here = transform()->position();
    const float left = glm::length(target - here);
    const float budget = speed * Time::deltaTime;
    if (left > budget) {
        // With 4 units left and a budget of 1, this covers a quarter of the way.
        transform()->SetPosition(here + (target - here) * (budget / left));
        return;
    }
    transform()->SetPosition(target);
    // The walk's state advances before the event, so a listener reads the new cell and may call
    // `Restart`.
    at_ = goal;
    ++step_;
    onCell.Invoke();
}

}  // namespace veka
