/*
 * Sends samurai and geishas past in a random order that is drawn once and then repeated.
 * PlayGameInit draws it, starts one delayed routine per walker and gives the walkers' target
 * handles to the two powers. When the last in line has been set going, Update starts a cycle that
 * waits one interval and replays the same list, and no new cycle starts once the mission is
 * ending. Reported samurai are counted, and reaching their number wins.
 */
#include "levels/samourai/SamouraiManager.h"
#include "platform/audio/AudioClip.h"

#include "gestures/OtageSwipeGestureManager.h"
#include "levels/shared/PowerOffer.h"
#include "mission/CounterInterface.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/services/Random.h"
#include "powers/AutoShuriken.h"
#include "powers/LightningShuriken.h"
#include "services/AudioManager.h"
#include "targets/Target.h"

namespace veka {

void SamouraiManager::Awake() {
    if (SamouraiManager* other = Instance(); other && other != this) {
        // A duplicate removes just this component, not its object, and skips the base Awake.
        Destroy(this);
        return;
    }
    instance_ = Ref<SamouraiManager>(this);
    GameplayManager::Awake();
}

void SamouraiManager::OnDestroy() {
    if (Instance() == this) instance_.value().Reset();
    GameplayManager::OnDestroy();
}

void SamouraiManager::SamuraiHit(int value) {
    _samuraiHit = value;
    if (counter) counter->CurrentValue(value);
}

void SamouraiManager::SimulatedThrow(int value) {
    _simulatedThrow = value;
    if (OtageSwipeGestureManager* swipe = OtageSwipeGestureManager::Instance()) swipe->GenerateSwipe(value);
}

void SamouraiManager::Start() {
    // The maximum with 0 keeps a negative sum from turning into a huge unsigned size.
    _poolTargets.reserve(size_t(std::max(0, _amountSamurai + _amountGeisha)));
    GameplayManager::Start();
    // The rest of Start hides both powers and their buttons, for a player who does not favour the
    // weapon.
    if (CurrentPlayerFavoursWeapon()) return;
    if (autoShuriken) autoShuriken->gameObject()->SetActive(false);
    if (lightningShuriken) lightningShuriken->gameObject()->SetActive(false);
    for (const Ref<GameObject>& button : powerButtons)
        if (button) button->SetActive(false);
}

void SamouraiManager::PlayGameInit() {
    GameplayManager::PlayGameInit();
    SamuraiHit(0);
    _poolTargets.clear();
    // Must precede the two blocks below, which read the list it fills.
    InitTargets();
    if (autoShuriken) {
        autoShuriken->Clear();
        // Takes targets in walking order, at most as many as there are samurai; walkers without an
        // `autoTarget` are passed over and use up no place.
        for (const Ref<Target>& walker : _poolTargets)
            if (walker && walker->autoTarget && int(autoShuriken->Targets().size()) < _amountSamurai)
                autoShuriken->AddTarget(walker->autoTarget.Get());
    }
    if (lightningShuriken) {
        lightningShuriken->Clear();
        for (const Ref<Target>& walker : _poolTargets)
            if (walker && walker->lightningTarget && int(lightningShuriken->Targets().size()) < _amountSamurai)
                lightningShuriken->Targets().push_back(walker->lightningTarget);
        lightningShuriken->Reload();
    }
    RunRailMusic(true);
}

void SamouraiManager::InitTargets() {
    _allInit = false;
    _currentNbGeisha = 0;
    _currentNbSamurai = 0;
    const int total = _amountSamurai + _amountGeisha;
    if (total < 1) return;
    // The chance of trying a geisha first. With 2 geishas and 6 samurai it is 0.33, so a draw of
    // 0.2 picks a geisha and 0.5 a samurai while both remain. With no samurai it is 1, which
    // avoids dividing by zero.
    const float ratio = _amountSamurai > 0 ? float(_amountGeisha) / float(_amountSamurai) : 1.f;
    bool lastByRule = false;
    for (int n = 0; n < total; ++n) {
        const float r = Random::value();
        const bool geishaLeft = _currentNbGeisha < _amountGeisha && size_t(_currentNbGeisha) < _poolGeisha.size();
        const bool samuraiLeft = _currentNbSamurai < _amountSamurai && size_t(_currentNbSamurai) < _poolSamurai.size();
        // A geisha placed by the draw blocks the rule for the next step, which then prefers a
        // samurai. Two geishas in a row therefore happen only once the samurai have run out.
        const bool byRule = !lastByRule && r <= ratio;
        lastByRule = false;
        if (byRule && geishaLeft) {
            PlaceGeisha();
            lastByRule = true;
        } else if (samuraiLeft) {
            PlaceSamurai();
        } else if (geishaLeft) {
            PlaceGeisha();
        }
    }
}

void SamouraiManager::PlaceGeisha() {
    Place(_poolGeisha[size_t(_currentNbGeisha)].Get());
    // Raised after `Place`, because until then the count is both the pool index of this walker and
    // part of its position in line.
    ++_currentNbGeisha;
}

void SamouraiManager::PlaceSamurai() {
    Place(_poolSamurai[size_t(_currentNbSamurai)].Get());
    ++_currentNbSamurai;
}

void SamouraiManager::Place(Target* walker) {
    // The walkers placed so far give the zero-based position: after 1 geisha and 2 samurai the
    // next is 3.
    const int index = _currentNbGeisha + _currentNbSamurai;
    InvokeTarget(walker, index);
    _poolTargets.emplace_back(walker);
}

void SamouraiManager::InvokeTarget(Target* target, int index) { StartRoutine(InvokeAnimation(Ref<Target>(target), index)); }

Routine SamouraiManager::InvokeAnimation(Ref<Target> walker, int index) {
    // All routines of a round start together, so the delay grows with the position: at 2 s apart,
    // index 0 goes at once and index 3 after 6 s.
    co_await WaitSeconds(_secondBetweenInvokeTarget * float(index));
    if (walker) {
        walker->gameObject()->SetActive(true);
        if (walker->animator) walker->animator->SetTrigger("Invoke");
    }
    // Outside the test above, so the round still completes if the last walker is gone.
    if (index + 1 == _amountSamurai + _amountGeisha) _allInit = true;
}

void SamouraiManager::Update() {
    if (!_allInit || isEnding) return;
    // Cleared at once so that a round starts one cycle, not one per frame; the last walker of the
    // next round sets it again.
    _allInit = false;
    StartRoutine(Cycle());
}

Routine SamouraiManager::Cycle() {
    // Keeps the spacing even across rounds: with 4 walkers 2 s apart, the last goes at 6 s and the
    // first again at about 8 s. Walkers already hit are still in the list and are invoked too.
    co_await WaitSeconds(_secondBetweenInvokeTarget);
    for (size_t i = 0; i < _poolTargets.size(); ++i) InvokeTarget(_poolTargets[i].Get(), int(i));
}

void SamouraiManager::UnavailableSamourai(Target* target) {
    // A null target still counts as a hit; it just has nothing to withdraw from the powers.
    SamuraiHit(_samuraiHit + 1);
    if (target) {
        if (autoShuriken && target->autoTarget) autoShuriken->RemoveTarget(target->autoTarget.Get());
        if (lightningShuriken && target->lightningTarget) lightningShuriken->RemoveTarget(target->lightningTarget.Get());
    }
    if (_samuraiHit == _amountSamurai) EndGame(EndingType::WIN);
}

void SamouraiManager::RunRailMusic(bool on) {
    AudioManager* audio = AudioManager::Instance();
    if (!audio || !AudioManager::IsOn()) return;
    if (on && isEnding) return;  // the ending's panels never bring the loop back
    if (on) {
        // The source is created and locked once, then kept, so later calls restart the same one
        // instead of adding another loop.
        if (!_loopRailSource) {
            AudioSource* source = audio->Play(pathLoopRail, volume, true);
            if (!source) return;
            _loopRailSource = Ref<AudioSource>(source);
            audio->LockAudioSource(source);
        }
        _loopRailSource->Play();
        return;
    }
    if (_loopRailSource) audio->Pause(pathLoopRail, _loopRailSource.Get());
}

void SamouraiManager::StopRailMusic() {
    AudioManager* audio = AudioManager::Instance();
    if (!audio || !_loopRailSource) return;
    audio->Stop(pathLoopRail, _loopRailSource.Get());
    audio->UnlockAudioSource(_loopRailSource.Get());
}

void SamouraiManager::SetPause(bool value) {
    GameplayManager::SetPause(value);
    RunRailMusic(!value);
}

void SamouraiManager::EndGame(EndingType type) {
    // The loop stops before the base ends the mission; once `isEnding` is set, unpausing cannot
    // start it again.
    StopRailMusic();
    GameplayManager::EndGame(type);
}

}  // namespace veka
