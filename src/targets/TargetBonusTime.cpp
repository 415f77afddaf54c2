/*
 * Turns the target's death into extra mission time and a remark on screen. Start hooks BonusTime
 * to OnDead, so the death itself triggers both; FailedCommentary shows the other remark at the
 * same place and gives no time.
 */
#include "targets/TargetBonusTime.h"

#include <cmath>

#include "mission/Commentary.h"
#include "mission/GameplayManager.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/services/Localization.h"

namespace veka {

void TargetBonusTime::Start() {
    Ref<TargetBonusTime> self(this);
    OnDead.AddWiredListener(Ref<Object>(this), [self] { if (self) self->BonusTime(); });
}

Vector2 TargetBonusTime::ScreenPoint() const {
    // Without an aim point the target's own position serves; without a main camera the offset
    // alone is returned.
    const Transform* t = target ? target.Get() : transform();
    Vector2 p(0.f);
    if (Camera* camera = Camera::main()) {
        const Vector3 s = camera->WorldToScreenPoint(t->position());
        p = Vector2(s.x, s.y);
    }
    return p + _offsetPositionCommentary;
}

std::string TargetBonusTime::BonusText() const {
    // Whole seconds, halves away from zero.
    return Localization::GetTranslation("Resultat/" + _bonusCommentary) + " +" +
           std::to_string(std::lround(_bonusTimeOnDeath)) + "s";
}

void TargetBonusTime::BonusTime() {
    if (_commentary) _commentary->Display(BonusText(), ScreenPoint());
    // The mission gets the unrounded value: a bonus of 2.5 is passed as 2.5 while the text reads
    // "+3s".
    if (gameManager) gameManager->BonusTime(_bonusTimeOnDeath);
}

void TargetBonusTime::FailedCommentary() {
    if (_commentary) _commentary->Display(Localization::GetTranslation("Resultat/" + _failedCommentary), ScreenPoint());
}

}  // namespace veka
