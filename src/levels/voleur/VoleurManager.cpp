/*
 * Keeps the market's health, cut count and score, and drives the merchants. PlayGameInit applies
 * the settings to each merchant and links the end of one item's disappearance to the next throw,
 * so the cycles then sustain themselves. UnavailableTargets adds cuts and can win the game; Hit
 * removes health and can lose it.
 */
#include "levels/voleur/VoleurManager.h"

#include <algorithm>
#include <cmath>

#include "kit/ButtonState.h"
#include "levels/voleur/Merchant.h"
#include "mission/Chronometer.h"
#include "mission/CounterInterface.h"
#include "mission/InterfaceManager.h"
#include "mission/MissionContext.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "powers/SpecialPower.h"
#include "targets/ThrowTarget.h"

namespace veka {

void VoleurManager::Awake() {
    if (VoleurManager* other = Instance(); other && other != this) {
        Destroy(gameObject());
        return;
    }
    instance_ = Ref<VoleurManager>(this);
    GameplayManager::Awake();
}

void VoleurManager::OnDestroy() {
    // A duplicate destroyed by Awake also gets here, and must not clear the surviving manager's
    // registration.
    if (Instance() == this) instance_.value().Reset();
    GameplayManager::OnDestroy();
}

void VoleurManager::Health(float value) {
    _health = value;
    // Heart i is lit while i is below the health, so 3.5 lights four hearts. Hearts beyond the
    // maximum are skipped.
    for (size_t i = 0; i < _hearthToggles.size(); ++i)
        if (float(i) < _maxHealth && _hearthToggles[i]) _hearthToggles[i]->SetIsOn(float(i) < value);
}

void VoleurManager::Start() {
    GameplayManager::Start();
    if (!MissionContext::Strong()) {
        if (doubleSword) doubleSword->gameObject()->SetActive(false);
        if (chainSword) chainSword->gameObject()->SetActive(false);
    }
}

void VoleurManager::PlayGameInit() {
    GameplayManager::PlayGameInit();
    // Health cannot exceed the hearts available to show it: a maximum of 7 with 5 hearts becomes
    // 5. This has to precede the loop and the refill below.
    _maxHealth = std::min(float(_hearthToggles.size()), _maxHealth);
    for (size_t i = 0; i < _hearthToggles.size(); ++i)
        if (_hearthToggles[i]) _hearthToggles[i]->gameObject()->SetActive(float(i) < _maxHealth);
    Health(_maxHealth);

    // Scales in place, so the field must hold the unscaled wait on entry.
    _secondBeetweenThrow *= _speedPhysics;
    if (_counterTarget) _counterTarget->MaxValue(_numberTargetToCut);
    if (_arrowWarning) {
        InterfaceManager* ui = InterfaceManager::Instance();
        const float scale = ui && ui->canvas ? ui->canvas->scaleFactor() : 1.f;
        Vector2 at = _arrowWarning->anchoredPosition;
        // Converts pixels to canvas units: a line at 0.5 of 1080 pixels, a sizeDelta.x of 100 and
        // a scale of 2 give (540 - 50) / 2 = 245.
        at.y = (_endLineOffsetYViewportScreen * float(Screen::height) - 0.5f * _arrowWarning->sizeDelta.x) / scale;
        _arrowWarning->anchoredPosition = at;
    }
    // Counts only merchants able to throw, so others leave no gap. With a first delay of 1 and a
    // wait of 2, they open at 1, 2 and 3 seconds.
    int opened = 0;
    for (const Ref<Merchant>& ref : _merchants) {
        Merchant* merchant = ref.Get();
        if (!merchant) continue;
        merchant->gameObject()->SetActive(true);
        merchant->SetEndlineOffsetY(_endLineOffsetYViewportScreen);
        merchant->SetThrowDepth(_throwDepth);
        merchant->SetAngleThrow(_throwAngle);
        merchant->Init();
        if (merchant->state) {
            Ref<VoleurManager> self(this);
            merchant->state->_endDesappear.AddWiredListener(Ref<Object>(merchant), [ref, self] {
                if (ref && self) ref->RandomlyInitThrow(self->ThrowWait());
            });
            // The merchants open one after another, after a beat.
            if (merchant->animator) merchant->RandomlyInitThrow(_firstThrowDelay + 0.5f * _secondBeetweenThrow * float(opened++));
        }
    }
    if (doubleSword) doubleSword->Reload();
    if (chainSword) chainSword->Reload();
}

float VoleurManager::ThrowWait() const {
    const float played = chronometer ? chronometer->RealCurrentTime() : 0.f;
    // Falls from 1 to 0 over the warm-up. With a wait of 2, a slowdown of 1 and 30 warm-up
    // seconds, the result is 4 at the start, 3 at 15 seconds and 2 from 30 on.
    const float warm = _warmUpSeconds > 0.f ? std::max(0.f, 1.f - played / _warmUpSeconds) : 0.f;
    return _secondBeetweenThrow * (1.f + _warmUpSlower * warm);
}

void VoleurManager::UnavailableTargets(int counterOfTarget) {
    // With 0.5 per item and a multiplier of 2, three items earn 3 points but four earn only 2.
    const float points = (counterOfTarget == 3 || counterOfTarget == 6) ? _multiplicatorSlashCombo * _scoreBySlash
                                                                         : _scoreBySlash;
    for (int i = 0; i < counterOfTarget; ++i) {
        // Once the counter is full, surplus items in the slice add no score and cannot end the
        // game again.
        if (_counterTarget && _counterTarget->CurrentValue() == _counterTarget->MaxValue()) break;
        _slashScore += points;
        UnavailableTarget();
    }
}

void VoleurManager::UnavailableTarget() {
    if (!_counterTarget) return;
    _counterTarget->CurrentValue(_counterTarget->CurrentValue() + 1);
    if (_counterTarget->CurrentValue() == _counterTarget->MaxValue()) EndGame(EndingType::WIN);
}

void VoleurManager::Hit(float dammage) {
    onHit.Invoke();
    // Clamping to exactly zero is what makes the equality test below reliable.
    Health(std::max(0.f, _health - dammage));
    if (_health == 0.f) EndGame(EndingType::LOSE);
}

void VoleurManager::CalculStrengthScore() {
    // Each lost health point costs 3: a slash score of 20.5 with 2 lost gives 14.5, rounded up to
    // 15.
    SetStrengthScore(std::max(int32_t(std::ceil(_slashScore - 3.f * (_maxHealth - _health))), 0));
}

void VoleurManager::AllMerchantOnThrowPose() {
    for (const Ref<Merchant>& merchant : _merchants)
        if (merchant) merchant->ThrowPose(true);
    HideAllCurrentProjectiles();
}

void VoleurManager::HideAllCurrentProjectiles() {
    for (const Ref<Merchant>& merchant : _merchants) {
        if (!merchant) continue;
        // Searches whole pools, because items older than a merchant's last throw may still be in
        // the air.
        for (auto& [kind, pool] : merchant->_poolProjectiles)
            for (const Ref<ThrowTarget>& item : pool)
                if (item && item->gameObject()->activeSelf()) Merchant::Hide(*item);
    }
}

}  // namespace veka
