#pragma once
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "targets/TargetLife.h"

namespace veka {

class Commentary;
class GameplayManager;

/// A target whose death gives the mission extra seconds, announced where it died.
class TargetBonusTime : public TargetLife {
public:
    Ref<GameplayManager> gameManager;
    Ref<Commentary> _commentary;
    float _bonusTimeOnDeath = 3.f;
    std::string _bonusCommentary = "GOOD_commentary";
    std::string _failedCommentary = "BAD_commentary";
    /// Pixels from the target's screen point to the text.
    Vector2 _offsetPositionCommentary{0, 0};

    void Start() override;
    void BonusTime();
    void FailedCommentary();
    /// The bonus remark: the localised term, " +", the whole seconds and "s".
    std::string BonusText() const;

private:
    Vector2 ScreenPoint() const;
};

}  // namespace veka
