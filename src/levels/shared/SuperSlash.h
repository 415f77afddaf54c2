#pragma once
#include "kit/Layout.h"
#include "platform/core/Ref.h"
#include "platform/services/ContentFile.h"
#include "powers/SpecialPower.h"

namespace veka {

class ButtonState;
class Commentary;
class GameplayManager;
class PlayableDirector;

/// Stand-in for the sword's chain power until `ChainSword` joins this branch: the same fields and steps —
/// its cinematic timeline plays with the mission paused, the end of its appearance shows
/// "Resultat/SuperSlashCombo" with the bonus and grants the bonus time, and reloading resumes the mission.
class ChainSwordStandIn : public SpecialPower {
public:
    Ref<PlayableDirector> _powerAnimation;
    Ref<ButtonState> _powerAnimationState;
    Ref<Commentary> _commentary;
    float _bonusTime = 5.f;

    void Start() override;
    void PlayAction() override;
    void Playing(float deltatime) override;
    void Reload() override;

private:
    void EndAppear();
};

/// The super-slash power and its cinematic: the layout's "SuperSlash" panel (with "SuperSlashPicture")
/// shown by timeline "SuperSlash"; `values` gives "reloadTime", "playingTime" and "bonusTime".
SpecialPower* BuildSuperSlash(const Layout& hud, const ContentNode& values, GameplayManager& manager);

}  // namespace veka
