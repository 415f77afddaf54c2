#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace veka {

class Toggle;

/// The options screen's box "ask before spending a lucky card": on means ask (the preference
/// "AskUseLuckyCardPopup" at 0), off means never ask (1).
class LuckyCardQuestionOption : public Component {
public:
    Ref<Toggle> toggle;

    LuckyCardQuestionOption() { DisableFrameHooks(); }

    void Start() override;
    /// Bound to the box's change.
    void SetAsk(bool ask);
};

}  // namespace veka
