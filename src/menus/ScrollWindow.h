#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace veka {

class GameObject;
class RectTransform;
class ScrollbarIncrementer;

/// Shows the part of a list its pager has reached: of the pager's `NbElement` items, the
/// `nbElementVisible` from the scroll bar's position, each at its place; the others are hidden.
class ScrollWindow : public Component {
public:
    Ref<ScrollbarIncrementer> pager;
    std::vector<Ref<GameObject>> items;
    /// Where the shown items stand, first to last (anchored positions).
    std::vector<Vector2> places;

    void LateUpdate() override;
    /// The first item shown.
    int first() const { return _first; }

private:
    int _first = 0;
};

}  // namespace veka
