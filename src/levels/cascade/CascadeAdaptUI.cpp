/*
 * Moves the lucky card to the position stored for the device kind; an empty card reference is
 * passed over.
 */
#include "levels/cascade/CascadeAdaptUI.h"

#include "platform/ui/RectTransform.h"

namespace veka {

void CascadeAdaptUI::onMobile() {
    if (RectTransform* card = luckyCardGroup.Get()) card->anchoredPosition = _mobilePositionLuckyCard;
}

void CascadeAdaptUI::onTablet() {
    if (RectTransform* card = luckyCardGroup.Get()) card->anchoredPosition = _tabletPositionLuckyCard;
}

}  // namespace veka
