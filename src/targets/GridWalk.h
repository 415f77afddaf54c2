#pragma once
#include <vector>

#include "platform/core/Math.h"
#include "platform/events/Event.h"
#include "targets/Mover.h"

namespace veka {

/// Walks its object from cell to cell of a grid (`origin` is cell (0, 0); `cell` is a cell's size) along
/// `steps`, each a move of whole cells (a zig-zag down the grid is steps of one column and one row), at
/// `speed`. `onCell` is raised on each cell reached, `onEnd` after the last step.
class GridWalk : public Mover {
public:
    Vector3 origin{0, 0, 0};
    Vector2 cell{1, 1};
    std::vector<Vector2> steps;
    Event<> onCell;
    Event<> onEnd;

    /// The cell the walk stands on or last left.
    Vector2 Cell() const { return at_; }
    void Restart(const Vector2& start);
    void Update() override;

private:
    Vector3 Place(const Vector2& c) const { return origin + Vector3(c.x * cell.x, c.y * cell.y, 0.f); }
    Vector2 at_{0, 0};
    size_t step_ = 0;
    bool ended_ = false;
};

}  // namespace veka
