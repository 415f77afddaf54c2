/*
 * Stacks the active children of the content downward from its top edge and scrolls by sliding that
 * content up. Arrange measures the stack and keeps its height, from which Overflow works out the
 * distance that ScrollTo spreads over 0 to 1. Add ends in Arrange, but a later change of an item's
 * size or visibility needs another call.
 */
#include "kit/ScrollList.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"

namespace veka {

void ScrollList::Add(GameObject& item) {
    if (!content) return;
    item.transform()->SetParent(content->transform(), false);
    Arrange();
}

void ScrollList::Arrange() {
    if (!content) return;
    float y = 0.f;
    for (Transform* child : content->transform()->children()) {
        auto* rect = child->gameObject()->GetComponent<RectTransform>();
        if (!rect || !child->gameObject()->activeSelf()) continue;
        rect->SetAnchors({0.f, 1.f}, {1.f, 1.f});
        rect->pivot = {0.5f, 1.f};
        rect->anchoredPosition = {rect->anchoredPosition.x, -y};
        y += rect->sizeDelta.y + spacing;
    }
    // The loop adds a gap after the last item too, so one is taken off; the maximum keeps an empty
    // list at 0.
    _contentHeight = std::max(0.f, y - spacing);
    content->sizeDelta = {content->sizeDelta.x, _contentHeight};
    if (Scrollbar* bar = scrollbar.Get()) {
        const float view = viewport ? viewport->rect().height : 0.f;
        // Content 2000 high in a view of 500 gives a handle of 0.25.
        bar->SetSize(_contentHeight > 0.f ? std::clamp(view / _contentHeight, 0.05f, 1.f) : 1.f);
        ScrollTo(bar->value());
    }
}

float ScrollList::Overflow() const {
    const float view = viewport ? viewport->rect().height : 0.f;
    return std::max(0.f, _contentHeight - view);
}

void ScrollList::ScrollTo(float value) {
    if (content) content->anchoredPosition = {content->anchoredPosition.x, std::clamp(value, 0.f, 1.f) * Overflow()};
}

}  // namespace veka
