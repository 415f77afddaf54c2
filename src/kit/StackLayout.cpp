/*
 * Places active children one under another from the top centre, and does so again when LateUpdate
 * finds that the set of active ones has changed.
 */
#include "kit/StackLayout.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace veka {

namespace {
// Bit i stands for child i, so children 0 and 2 active give 5. Children past the first 64 are not
// tracked.
uint64_t ShownMask(const Transform& t) {
    uint64_t mask = 0;
    const auto& children = t.children();
    for (size_t i = 0; i < children.size() && i < 64; ++i)
        if (children[i]->gameObject()->activeSelf()) mask |= uint64_t(1) << i;
    return mask;
}
}  // namespace

void StackLayout::Arrange() {
    _shown = ShownMask(*transform());
    float y = 0.f;
    for (Transform* child : transform()->children()) {
        auto* rect = child->gameObject()->GetComponent<RectTransform>();
        if (!rect || !child->gameObject()->activeSelf()) continue;
        rect->SetAnchors({0.5f, 1.f}, {0.5f, 1.f});
        rect->pivot = {0.5f, 1.f};
        rect->anchoredPosition = {0.f, -y};
        y += rect->sizeDelta.y + spacing;
    }
}

void StackLayout::LateUpdate() {
    // A change of height alone leaves the mask equal, so that needs a direct call to Arrange.
    if (ShownMask(*transform()) != _shown) Arrange();
}

}  // namespace veka
