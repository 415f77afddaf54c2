#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace veka {

class RectTransform;
class Scrollbar;

/// A list of items stacked from the top of a viewport, scrolled by its bar.
class ScrollList : public Component {
public:
    Ref<RectTransform> viewport;
    /// The items' parent; it moves up as the bar goes down.
    Ref<RectTransform> content;
    Ref<Scrollbar> scrollbar;
    float spacing = 0.f;

    ScrollList() { DisableFrameHooks(); }

    /// Puts `item` (an interface element) at the end of the list.
    void Add(GameObject& item);
    /// Stacks the items again after they changed size.
    void Arrange();
    /// 0 shows the top of the list, 1 its bottom.
    void ScrollTo(float value);
    float contentHeight() const { return _contentHeight; }

private:
    float Overflow() const;
    float _contentHeight = 0.f;
};

}  // namespace veka
