#pragma once
#include "popups/Popup.h"
#include "platform/core/Ref.h"

namespace veka {

class Button;

/// Offers the current player the last chance; the Back key cannot dismiss it.
class LastChancePopup : public Popup {
public:
    Ref<Button> buttonYes;
    Ref<Button> buttonNo;
    /// The mission-selection screen (a component implementing `LastChanceMenu`).
    Ref<Component> selectMissionManager;

    void Awake() override;

    void LastChanceDisplay();

    void Hide() override { _hide(); }
    void EnqueueNavigation() override {}
    void DequeueNavigation() override {}
};

}  // namespace veka
