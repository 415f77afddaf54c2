#pragma once
#include <vector>

#include "mission/GameplayManager.h"
#include "platform/core/PerEngine.h"

namespace veka {

class CounterInterface;
class Merchant;
class RectTransform;
class SpecialPower;
class Toggle;

/// The food thieves' market: merchants throw food towards a line across the screen; an item reaching it
/// uncut costs health, cutting enough items wins; slices of exactly three or six items score double.
class VoleurManager : public GameplayManager {
public:
    float _maxHealth = 5.f;
    float _health = 5.f;
    std::vector<Ref<Toggle>> _hearthToggles;
    Event<> onHit;
    std::vector<Ref<Merchant>> _merchants;
    float _endLineOffsetYViewportScreen = 0.5f;
    float _secondBeetweenThrow = 2.f;
    /// Seconds of calm between START and the first throw.
    float _firstThrowDelay = 0.f;
    /// The market warms up: throws start this much slower (1: twice the wait) and reach their pace after
    /// `_warmUpSeconds` of play.
    float _warmUpSlower = 0.f;
    float _warmUpSeconds = 0.f;
    float _throwDepth = 20.f;
    float _throwAngle = 45.f;
    int _numberTargetToCut = 30;
    Ref<CounterInterface> _counterTarget;
    Ref<RectTransform> _arrowWarning;
    Ref<SpecialPower> doubleSword;
    Ref<SpecialPower> chainSword;
    float _scoreBySlash = 0.5f;
    float _multiplicatorSlashCombo = 2.f;
    float _slashScore = 0.f;

    static VoleurManager* Instance() { return instance_.value().Get(); }

    float Health() const { return _health; }
    void Health(float value);
    float MaxHealth() const { return _maxHealth; }
    void MaxHealth(float value) { _maxHealth = value; }
    float SecondBeetweenThrow() const { return _secondBeetweenThrow; }
    /// The wait before a merchant's next throw, longer while the market warms up.
    float ThrowWait() const;
    void SecondBeetweenThrow(float value) { _secondBeetweenThrow = value; }

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void PlayGameInit() override;
    void CalculStrengthScore() override;

    void Hit(float dammage);
    void UnavailableTargets(int counterOfTarget);
    void UnavailableTarget();
    void AllMerchantOnThrowPose();
    void HideAllCurrentProjectiles();

private:
    static inline PerEngine<Ref<VoleurManager>> instance_;
};

}  // namespace veka
