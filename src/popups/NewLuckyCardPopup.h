#pragma once
#include "popups/Popup.h"
#include "platform/core/Ref.h"

namespace veka {

class Text;

/// Announces lucky cards found during a mission; the mission waits, paused, while it is shown.
class NewLuckyCardPopup : public Popup {
public:
    Ref<Text> luckyCardText;
    /// The mission's pause state before the announcement.
    bool oldStatePause = false;

    void NewLuckyCardDisplay(int value);

protected:
    void _hide() override;
};

}  // namespace veka
