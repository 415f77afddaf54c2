/*
 * Asks the lucky-card question and stores the never-ask-again choice. Awake attaches two lasting
 * listeners: cancel hides the popup, and validate saves the box. A display adds the request's
 * callback to the validate button as a separate listener, which is taken off on hide, on
 * destruction or when a newer request comes.
 */
#include "popups/AskUseLuckyCardPopup.h"

#include <string>

#include "platform/services/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace veka {

void AskUseLuckyCardPopup::Awake() {
    Popup::Awake();
    Ref<AskUseLuckyCardPopup> self(this);
    if (Button* cancel = cancelButton.Get())
        cancelListener_ = cancel->onClick.AddListener([self] {
            if (self) self->Hide();
        });
    if (Preferences::HasKey(kPreference)) _neverDisplay = Preferences::GetInt(kPreference) == 1;
    else _neverDisplay = false;
    // A stored choice wins over the default: a stored 0 leaves the box clear even when
    // `_defaultNeverDisplay` is true.
    const bool boxOn = Preferences::HasKey(kPreference) ? _neverDisplay : _defaultNeverDisplay;
    if (Toggle* toggle = _toggleNeverDisplay.Get()) toggle->SetIsOnWithoutNotify(boxOn);
    if (Button* validate = validateButton.Get())
        validateListener_ = validate->onClick.AddListener([self] {
            if (!self) return;
            self->_neverDisplay = self->_toggleNeverDisplay && self->_toggleNeverDisplay->isOn();
            Preferences::SetInt(kPreference, self->_neverDisplay ? 1 : 0);
            Preferences::Save();
        });
}

void AskUseLuckyCardPopup::OnDestroy() {
    if (Button* cancel = cancelButton.Get()) cancel->onClick.RemoveListener(cancelListener_);
    if (Button* validate = validateButton.Get()) validate->onClick.RemoveListener(validateListener_);
    DropPendingRequest();
}

void AskUseLuckyCardPopup::DropPendingRequest() {
    // Zero means that no request is attached, so a second call, such as destruction after a hide,
    // does nothing.
    if (requestListener_ == 0) return;
    if (Button* validate = validateButton.Get()) validate->onClick.RemoveListener(requestListener_);
    requestListener_ = 0;
}

void AskUseLuckyCardPopup::AskUseLuckyCardDisplay(int luckyCardValue, std::function<void()> callback) {
    // A reused popup answers the latest request alone.
    DropPendingRequest();
    if (Button* validate = validateButton.Get(); validate && callback)
        requestListener_ = validate->onClick.AddListener(std::move(callback));
    if (Text* count = numberLuckyCardText.Get()) count->text = std::to_string(luckyCardValue);
    Display();
}

void AskUseLuckyCardPopup::_hide() {
    // The cancel button and the Back key both end here, so a request left unanswered cannot be run
    // by a later validation.
    DropPendingRequest();
    Popup::_hide();
}

}  // namespace veka
