#pragma once
#include <string>

#include "platform/core/Component.h"

namespace veka {

/// Sorts every renderer below it as one: they take the group's layer and order, and keep their own layer and
/// order among themselves. Sprite masks below it clip only the group's sprites.
class SortingGroup : public Component {
public:
    SortingGroup() { DisableFrameHooks(); }
    int sortingLayerID() const { return sortingLayerID_; }
    void SetSortingLayerID(int id) { sortingLayerID_ = id; }
    void SetSortingLayerName(const std::string& name);
    std::string sortingLayerName() const;
    int sortingOrder = 0;

private:
    int sortingLayerID_ = 0;
};

}  // namespace veka
