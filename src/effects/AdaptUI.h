#pragma once
#include "platform/core/Component.h"

namespace veka {

/// Tells its subclasses the screen's form, tablet or phone, when its object is created, and again when a
/// resized window changes form.
class AdaptUI : public Component {
public:
    bool isTablet = false;
    bool isActive = true;

    void Awake() override;
    void LateUpdate() override;

protected:
    virtual void onMobile() {}
    virtual void onTablet() {}

private:
    void Adapt();
    bool _adapted = false;
};

}  // namespace veka
