/*
 * Each frame, turns the scroll bar's position into the index of the first visible item, then
 * shows, hides and places the items. With 10 items, 4 visible and the bar at 0.5, 6 are hidden,
 * the first is round(0.5 * 6) = 3, and items 3 to 6 take places 0 to 3.
 */
#include "menus/ScrollWindow.h"

#include <algorithm>
#include <cmath>

#include "kit/ScrollbarIncrementer.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"

namespace veka {

namespace {
int Hidden(const ScrollbarIncrementer& pager) {
    return std::max(0, int(std::lround(pager.NbElement())) - int(std::lround(pager.nbElementVisible)));
}
}  // namespace

void ScrollWindow::LateUpdate() {
    ScrollbarIncrementer* p = pager.Get();
    if (!p) return;
    const int count = std::min(int(std::lround(p->NbElement())), int(items.size()));
    const int visible = std::min(int(std::lround(p->nbElementVisible)), int(places.size()));
    const int hidden = Hidden(*p);
    Scrollbar* bar = p->Target.Get();
    _first = bar && hidden > 0 ? std::clamp(int(std::lround(bar->value() * float(hidden))), 0, hidden) : 0;
    // The handle's size is the visible share, 0.4 for 4 of 10, capped at 1; an empty list gets a
    // full-length handle and avoids a division by zero.
    if (bar) bar->SetSize(count > 0 ? std::min(1.f, float(visible) / float(count)) : 1.f);
    for (int k = 0; k < int(items.size()); ++k) {
        GameObject* item = items[size_t(k)].Get();
        if (!item) continue;
        const int place = k - _first;
        // `visible` is capped by the number of places, so a shown item has a valid index into
        // `places`.
        const bool shown = k < count && place >= 0 && place < visible;
        if (item->activeSelf() != shown) item->SetActive(shown);
        if (shown)
            if (auto* rect = item->GetComponent<RectTransform>()) rect->anchoredPosition = places[size_t(place)];
    }
}

}  // namespace veka

