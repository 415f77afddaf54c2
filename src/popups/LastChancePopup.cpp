/*
 * Connects the two answers of the last-chance offer to the mission-selection screen. Awake
 * registers the button handlers, LastChanceDisplay activates the object and shows the popup, and
 * the handlers reach the screen through its LastChanceMenu interface.
 */
#include "popups/LastChancePopup.h"

#include "mission/MissionContext.h"
#include "popups/LastChanceMenu.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace veka {

namespace {
// Gives null when the reference is empty or the component does not implement the interface;
// callers check for it.
LastChanceMenu* MenuOf(const Ref<Component>& ref) { return dynamic_cast<LastChanceMenu*>(ref.Get()); }
}  // namespace

void LastChancePopup::Awake() {
    Popup::Awake();
    if (!selectMissionManager) return;
    Ref<LastChancePopup> self(this);
    if (Button* yes = buttonYes.Get())
        yes->onClick.AddListener([self] {
            if (!self) return;
            // The chance is taken before the menu is told to display that mode.
            MissionContext::TakeLastChance();
            if (LastChanceMenu* menu = MenuOf(self->selectMissionManager)) menu->DisplayLastChanceMode();
            self->Hide();
        });
    if (Button* no = buttonNo.Get())
        no->onClick.AddListener([self] {
            if (!self) return;
            if (LastChanceMenu* menu = MenuOf(self->selectMissionManager)) menu->DisplayEndTournament();
        });
}

void LastChancePopup::LastChanceDisplay() {
    gameObject()->SetActive(true);
    Display();
}

}  // namespace veka
