#pragma once
#include <cstdint>
#include <functional>

#include "platform/core/PerEngine.h"

namespace veka {

/// The popups the tournament controller opens; the popup service implements it and installs itself as
/// `current` while it lives (absent: no paid replay is offered).
class LuckyCardPopups {
public:
    virtual ~LuckyCardPopups() = default;
    /// Asks whether to spend one of `numberLuckyCard` cards; `accept` runs when the player agrees.
    virtual void AskUseLuckyCardDisplay(int32_t numberLuckyCard, std::function<void()> accept) = 0;
    virtual void NoLuckyCardDisplay() = 0;

    static inline PerEngine<LuckyCardPopups*> current{nullptr};
};

}  // namespace veka
