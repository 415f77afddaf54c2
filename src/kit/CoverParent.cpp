/*
 * Resizes and centres the rectangle on each LateUpdate, so that it follows changes in its parent's
 * size.
 */
#include "kit/CoverParent.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace veka {

void CoverParent::Fit() {
    auto* rect = GetComponent<RectTransform>();
    Transform* parent = transform()->parent();
    auto* parentRect = parent ? parent->gameObject()->GetComponent<RectTransform>() : nullptr;
    if (!rect || !parentRect || aspect <= 0.f) return;
    const ScreenRect room = parentRect->rect();
    // A 1000 by 900 parent at 16:9 needs a width of 1600 to fill its height, so the result is 1600
    // by 900.
    const float width = std::max(room.width, room.height * aspect);
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->pivot = {0.5f, 0.5f};
    rect->anchoredPosition = {0, 0};
    rect->sizeDelta = {width, width / aspect};
}

}  // namespace veka
