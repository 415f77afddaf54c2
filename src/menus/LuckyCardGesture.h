#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "tournament/LuckyCardSelector.h"

namespace veka {

class CallbackNotification;

/// The options screen's lucky-card control: steps the starting count of lucky cards and redraws it.
class LuckyCardGesture : public Component, public LuckyCardSelector {
public:
    /// The notifier on the text that shows the count.
    Ref<CallbackNotification> luckuCardOption;

    LuckyCardGesture() { DisableFrameHooks(); }

    void IncrementLuckyCard();
    void DecrementLucyCard();
    void SetLuckyCard(int32_t value) override;
    void SetMaxLuckyCard(int32_t value);
    /// Redraws the count only.
    void UpdateLuckyCard();
    void UpdateDisplay() override { UpdateLuckyCard(); }
};

}  // namespace veka
