/*
 * Fills the notice with a picture and a text, shows it, and arms one delayed call that hides it.
 */
#include "popups/AbilityPopup.h"

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace veka {

void AbilityPopup::AbilityDisplay(const std::string& sprite, const std::string& text) {
    if (sprite.empty() || text.empty()) return;
    if (Image* image = characterImage.Get()) image->sprite = sprite;
    if (Text* label = characterText.Get()) label->text = text;
    Display();
    // A notice shown again restarts its time.
    CancelInvoke();
    // The delayed call holds a handle, so it does nothing once the popup is gone.
    Ref<AbilityPopup> self(this);
    Invoke([self] {
        if (self) self->Hide();
    }, timeToStayDisplay);
}

}  // namespace veka
