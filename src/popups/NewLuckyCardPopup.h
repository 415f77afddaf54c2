#pragma once
#include "popups/Popup.h"
#include "platform/core/Ref.h"

namespace veka {

class GameplayManager;
class Text;

/// Announces lucky cards found during a mission; the mission waits, paused, while it is shown.
class NewLuckyCardPopup : public Popup {
public:
    Ref<Text> luckyCardText;
    /// The mission's pause state before the announcement.
    bool oldStatePause = false;
    bool isShown() const { return _shown; }

    void NewLuckyCardDisplay(int value);

protected:
    void _hide() override;

private:
    bool _shown = false;
    /// The mission held paused while shown.
    Ref<GameplayManager> _mission;
};

}  // namespace veka
