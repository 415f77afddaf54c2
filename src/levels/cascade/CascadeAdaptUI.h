#pragma once
#include "effects/AdaptUI.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace veka {

class RectTransform;

/// Places the waterfall's lucky card for a phone or a tablet screen.
class CascadeAdaptUI : public AdaptUI {
public:
    Ref<RectTransform> luckyCardGroup;
    Vector2 _mobilePositionLuckyCard{0, 0};
    Vector2 _tabletPositionLuckyCard{0, 0};

protected:
    void onMobile() override;
    void onTablet() override;
};

}  // namespace veka
