/*
 * Runs the courtyard round, in which ninjas advance while the guards sleep. Each frame, Update
 * either makes running guards look because a ninja is exposed, or sends the ninjas on when they
 * are hidden and the guards asleep. A guard's view event sets `_samouraiView` and starts the
 * blink, and the end of that fade counts the miss; arrivals are counted until the round is won.
 * PlayGameInit merges the rail and bush guards into `_targetSleep` and activates them, so
 * RemoveTargetBush has to run before it to keep bush guards out.
 */
#include "levels/surveillance/SurveillanceManager.h"

#include "effects/FadeImage.h"
#include "levels/shared/PowerOffer.h"
#include "levels/surveillance/SurveillanceNinja.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "powers/ChainBlowgun.h"
#include "powers/InfiniteBlow.h"
#include "targets/TargetSleep.h"

namespace veka {

namespace {
const std::string kNormal = "Normal";
}

void SurveillanceManager::RegisterAnimationEvents() {
    TargetSleep::RegisterAnimationEvents();
    SurveillanceNinja::RegisterAnimationEvents();
}

void SurveillanceManager::Awake() {
    // A second manager removes itself before the base class wakes, leaving the first one
    // registered.
    if (SurveillanceManager* other = Instance(); other && other != this) {
        Destroy(this);
        return;
    }
    instance_ = Ref<SurveillanceManager>(this);
    GameplayManager::Awake();
    _targetSleep.reserve(_targetRail.size() + _targetBush.size());
}

void SurveillanceManager::OnDestroy() {
    // A duplicate that is being destroyed must not clear the reference to the manager still in
    // use.
    if (Instance() == this) instance_.value().Reset();
    GameplayManager::OnDestroy();
}

void SurveillanceManager::Start() {
    if (_blinkEffect) {
        Ref<SurveillanceManager> self(this);
        // The miss waits for the fade to end, and counts only if a guard saw something and the
        // game is not already ending.
        _blinkEffect->onEndFade.AddListener([self] {
            if (self && self->_samouraiView && !self->isEnding) self->MajorMissed();
        });
    }
    GameplayManager::Start();
    if (CurrentPlayerFavoursWeapon()) return;
    if (infiniteBlow) infiniteBlow->gameObject()->SetActive(false);
    if (chainBlowgun) chainBlowgun->gameObject()->SetActive(false);
    for (const Ref<GameObject>& button : powerButtons)
        if (button) button->SetActive(false);
}

void SurveillanceManager::SetSpeedTargetRail(float speed) {
    for (const Ref<TargetSleep>& guard : _targetRail)
        if (guard) guard->SpeedRun(speed);
}

void SurveillanceManager::RemoveTargetBush() {
    for (const Ref<TargetSleep>& guard : _targetBush) {
        if (!guard) continue;
        // The guard component may sit below its character's main object, so the main object is
        // switched when there is one.
        GameObject* main = guard->MainTransform() ? guard->MainTransform()->gameObject() : guard->gameObject();
        main->SetActive(false);
    }
    _targetBush.clear();
}

void SurveillanceManager::PlayGameInit() {
    GameplayManager::PlayGameInit();
    _targetSleep.clear();
    for (const Ref<TargetSleep>& guard : _targetRail) _targetSleep.push_back(guard);
    for (const Ref<TargetSleep>& guard : _targetBush) _targetSleep.push_back(guard);
    Ref<SurveillanceManager> self(this);
    for (const Ref<TargetSleep>& guard : _targetSleep) {
        if (!guard) continue;
        GameObject* main = guard->MainTransform() ? guard->MainTransform()->gameObject() : guard->gameObject();
        main->SetActive(true);
        guard->StartRun();
        guard->_onView.AddListener([self] {
            if (self) self->SamouraiView();
        });
        if (chainBlowgun && guard->AutoTarget()) chainBlowgun->Targets().emplace_back(guard->AutoTarget());
    }
    if (infiniteBlow) infiniteBlow->Reload();
    if (chainBlowgun) chainBlowgun->Reload();
}

bool SurveillanceManager::NinjasIsHidden() const {
    for (const Ref<Animator>& ninja : _ninjaAnimator) {
        if (!ninja) continue;
        const AnimatorStateInfo info = ninja->GetCurrentAnimatorStateInfo(0);
        // A ninja counts as hidden in the "Normal" state or once its current animation has played
        // through: another state at 0.6 is exposed, at 1.0 hidden. A blend between states counts
        // as exposed too.
        if (!info.IsName(kNormal) && info.normalizedTime < 1.f) return false;
        if (ninja->IsInTransition(0)) return false;
    }
    return true;
}

bool SurveillanceManager::SamouraiIsSleeping() const {
    // One waking guard is enough to hold the ninjas back. Empty references are skipped, so an
    // empty list counts as asleep.
    for (const Ref<TargetSleep>& guard : _targetSleep)
        if (guard && !guard->isSleeping(_offsetSleep)) return false;
    return true;
}

void SurveillanceManager::NextStep() {
    for (const Ref<Animator>& ninja : _ninjaAnimator)
        if (ninja) ninja->SetTrigger("NextStep");
}

void SurveillanceManager::Update() {
    if (!_gameStarted || isEnding) return;
    // A bush guard rises out of the leaves to watch while awake and sinks back when asleep.
    for (const Ref<TargetSleep>& guard : _targetBush)
        if (guard) guard->isTrigger(guard->State() != TargetSleepState::SLEEP);
    if (!NinjasIsHidden()) {
        // Only guards in RUN are told to look, so those in another state are not disturbed on each
        // frame a ninja is exposed.
        for (const Ref<TargetSleep>& guard : _targetSleep)
            if (guard && guard->State() == TargetSleepState::RUN) guard->View();
    } else if (SamouraiIsSleeping()) {
        NextStep();
    }
}

void SurveillanceManager::SamouraiView() {
    // Several guards may see the ninjas during one exposure; the first sets the flag and later
    // calls do not restart the fade.
    if (_samouraiView) return;
    _samouraiView = true;
    if (_blinkEffect) _blinkEffect->FadeOut();
}

void SurveillanceManager::NinjaArrived() {
    ++_nbNinjaArrived;
    // With three ninjas the third arrival wins, unless another ending has already begun.
    if (_nbNinjaArrived >= int(_ninjaAnimator.size()) && !isEnding) EndGame(EndingType::WIN);
}

}  // namespace veka
