#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace veka {

class Animator;
class GameplayManager;
class Text;

/// A lucky card hidden in a mission; hitting it gives `luckyCardBonus` cards at the mission's end.
class LuckyCardHidden : public Component {
public:
    Ref<GameplayManager> gameplayManager;
    Ref<Animator> luckyCardAnimation;
    Ref<Text> textValue;
    int32_t luckyCardBonus = 1;

    LuckyCardHidden() { DisableFrameHooks(); }

    void SetBonusLucyCard(int32_t value);
    /// Called when the player hits the card.
    void Discovered();
};

}  // namespace veka
