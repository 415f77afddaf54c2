#pragma once
#include <functional>

#include "popups/Popup.h"
#include "platform/core/Ref.h"

namespace veka {

class Button;
class Text;
class Toggle;

/// Asks whether to spend a lucky card to replay a mission already played, with a never-ask-again box
/// kept in the preference "AskUseLuckyCardPopup".
class AskUseLuckyCardPopup : public Popup {
public:
    static constexpr const char* kPreference = "AskUseLuckyCardPopup";

    Ref<Button> validateButton;
    Ref<Button> cancelButton;
    Ref<Text> numberLuckyCardText;
    Ref<Toggle> _toggleNeverDisplay;
    /// The box's state while nothing is stored.
    bool _defaultNeverDisplay = false;
    bool _neverDisplay = false;

    void Awake() override;
    void OnDestroy() override;

    /// Shows the count; `callback` runs when the player validates, after the choice is stored.
    void AskUseLuckyCardDisplay(int luckyCardValue, std::function<void()> callback);

protected:
    void _hide() override;

private:
    void DropPendingRequest();
    ListenerId cancelListener_ = 0;
    ListenerId validateListener_ = 0;
    ListenerId requestListener_ = 0;
};

}  // namespace veka
