#pragma once
#include <vector>

#include "levels/surveillance/IRailGuards.h"
#include "mission/GameplayManager.h"
#include "platform/core/PerEngine.h"
#include "platform/core/Ref.h"

namespace veka {

class Animator;
class ChainBlowgun;
class FadeImage;
class InfiniteBlow;
class TargetSleep;

/// The courtyard: darts put the guards to sleep, the ninjas step forward whenever every guard has enough
/// sleep left, and a guard awake while they move spots them. Every ninja arrived wins.
class SurveillanceManager : public GameplayManager, public IRailGuards {
public:
    Ref<InfiniteBlow> infiniteBlow;
    Ref<ChainBlowgun> chainBlowgun;
    std::vector<Ref<TargetSleep>> _targetRail;
    std::vector<Ref<TargetSleep>> _targetBush;
    /// The guards in play: the rail guards, then the bush guards.
    std::vector<Ref<TargetSleep>> _targetSleep;
    /// One per ninja.
    std::vector<Ref<Animator>> _ninjaAnimator;
    int _nbNinjaArrived = 0;
    /// Sleep that must remain on every guard for the ninjas to move.
    float _offsetSleep = 2.f;
    /// The alarm; its fade's end is a major miss (the mission is lost).
    Ref<FadeImage> _blinkEffect;
    bool _samouraiView = false;
    /// Put away with the powers.
    std::vector<Ref<GameObject>> powerButtons;

    static SurveillanceManager* Instance() { return instance_.value().Get(); }
    static void RegisterAnimationEvents();

    void SetSpeedTargetRail(float speed) override;
    void RemoveTargetBush() override;
    bool NinjasIsHidden() const;
    bool SamouraiIsSleeping() const;
    void NextStep();
    void SamouraiView();
    void NinjaArrived();
    void UnavailableTargets(int) {}
    void UnavailableTarget() {}

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void PlayGameInit() override;

private:
    static inline PerEngine<Ref<SurveillanceManager>> instance_;
};

}  // namespace veka
