/*
 * Calls onTablet or onMobile at Awake, or at the first LateUpdate with isActive set, then whenever
 * the tablet test stops matching isTablet.
 */
#include "effects/AdaptUI.h"

#include "effects/DeviceUtility.h"

namespace veka {

void AdaptUI::Awake() {
    if (isActive) Adapt();
}

void AdaptUI::LateUpdate() {
    if (isActive && (!_adapted || DeviceUtility::IsTabletByRatio() != isTablet)) Adapt();
}

void AdaptUI::Adapt() {
    _adapted = true;
    isTablet = DeviceUtility::IsTabletByRatio();
    if (isTablet) onTablet();
    else onMobile();
}

}  // namespace veka
