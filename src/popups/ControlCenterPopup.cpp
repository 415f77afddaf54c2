/*
 * Shows the warning once and stores 1 in the preference, so that later calls, in this session or
 * another, return false.
 */
#include "popups/ControlCenterPopup.h"

#include "platform/services/Preferences.h"

namespace veka {

void ControlCenterPopup::Init() {
    if (isInit) return;
    isInit = true;
    isDiplayed = Preferences::GetInt(kPreference, 0) == 1;
}

bool ControlCenterPopup::WarningDisplay() {
    Init();
    if (isDiplayed) return false;
    Display();
    isDiplayed = true;
    Preferences::SetInt(kPreference, 1);
    Preferences::Save();
    return true;
}

}  // namespace veka
