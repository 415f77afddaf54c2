#pragma once
#include "popups/Popup.h"

namespace veka {

/// A warning shown once per installation ("WarningControlCenter").
class ControlCenterPopup : public Popup {
public:
    static constexpr const char* kPreference = "WarningControlCenter";

    bool isInit = false;
    bool isDiplayed = false;

    /// True when the warning is displayed now, false when it was shown before.
    bool WarningDisplay();
    void Init();
};

}  // namespace veka
