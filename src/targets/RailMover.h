#pragma once
#include <vector>

#include "platform/core/Math.h"
#include "platform/events/Event.h"
#include "targets/Mover.h"

namespace veka {

/// Runs its object along a rail of points (world positions) at `speed`: to the end and back (`pingPong`),
/// round again (`loop`), or once, raising `onEnd` at the last point.
class RailMover : public Mover {
public:
    std::vector<Vector3> points;
    bool loop = false;
    bool pingPong = false;
    Event<> onEnd;

    /// Places the object at the rail's first point and runs from there.
    void Restart();
    void Update() override;

private:
    size_t next_ = 1;
    bool back_ = false;
    bool ended_ = false;
};

}  // namespace veka
