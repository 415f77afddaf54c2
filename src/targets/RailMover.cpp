/*
 * Carries the object along the points by spending each frame's distance on one leg after another
 * until it runs out. The point being headed for and the direction of travel persist between
 * frames, and a finished one-way run stays put until Restart.
 */
#include "targets/RailMover.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace veka {

void RailMover::Restart() {
    next_ = 1;
    back_ = false;
    ended_ = false;
    if (!points.empty()) transform()->SetPosition(points.front());
}

void RailMover::Update() {
    if (ended_ || points.size() < 2 || speed <= 0.f) return;
    float budget = speed * Time::deltaTime;
    Vector3 at = transform()->position();
    // A long frame may pass several points; each turn spends part of the distance.
    for (int turns = 0; budget > 0.f && turns < int(points.size()) * 2; ++turns) {
        const Vector3 target = points[next_];
        const float left = glm::length(target - at);
        if (left > budget) {
            // With 3 units to spend and 4 to go, it covers 3/4 of the leg.
            at += (target - at) * (budget / left);
            break;
        }
        at = target;
        budget -= left;
        const bool last = back_ ? next_ == 0 : next_ + 1 == points.size();
        if (!last) {
            next_ = back_ ? next_ - 1 : next_ + 1;
        } else if (pingPong) {
            back_ = !back_;
            next_ = back_ ? next_ - 1 : next_ + 1;
        } else if (loop) {
            next_ = 0;
        } else {
            ended_ = true;
            // Written before the event so that listeners find the object at the last point;
            // returning then keeps a Restart made by a listener from being overwritten below.
            transform()->SetPosition(at);
            onEnd.Invoke();
            return;
        }
    }
    transform()->SetPosition(at);
}

}  // namespace veka
