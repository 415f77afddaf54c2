/*
 * Runs a crossing from its first step to a win or a loss. PlayGameInit readies both powers from
 * the list of targets and starts the first step, and each later NextStep moves `current_steps` on
 * by one. Hit and EndCrossing both look at `isEnding`, so an ending under way is not replaced by
 * another. Start and RunOcean set `_current_speed`, which Update turns into the scrolling of the
 * sea.
 */
#include "levels/barque/BarqueManager.h"

#include <algorithm>
#include <cmath>

#include "effects/GhostSkinnedMesh.h"
#include "effects/GhostSprites.h"
#include "gestures/KunaiSwipeGestureManager.h"
#include "kit/ButtonState.h"
#include "levels/barque/Basic3DMovement.h"
#include "levels/shared/PowerOffer.h"
#include "levels/shared/StepElement.h"
#include "levels/shared/StepRun.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"
#include "powers/ChainKunai.h"
#include "powers/SlowKunai.h"
#include "targets/Target.h"
#include "targets/Target2D.h"
#include "targets/Target3D.h"

namespace veka {

namespace {
constexpr uint32_t kRavenMission = 1;
}

void BarqueManager::Awake() {
    // A second manager leaves before the base Awake runs, so the first one stays the instance.
    if (BarqueManager* other = Instance(); other && other != this) {
        Destroy(this);
        return;
    }
    instance_ = Ref<BarqueManager>(this);
    GameplayManager::Awake();
}

void BarqueManager::OnDestroy() {
    // A duplicate destroyed by Awake also comes through here, and must not clear the reference to
    // the real instance.
    if (Instance() == this) instance_.value().Reset();
    GameplayManager::OnDestroy();
}

void BarqueManager::SimulatedThrow(int value) {
    _simulatedThrow = value;
    if (KunaiSwipeGestureManager* swipe = KunaiSwipeGestureManager::Instance()) swipe->GenerateSwipe(value);
}

void BarqueManager::Start() {
    for (const Ref<StepRun>& step : levelSteps)
        if (step) step->Init();
    _current_speed = speed;
    _health = maxHealth;
    GameplayManager::Start();
    if (CurrentPlayerFavoursWeapon()) return;
    if (slowKunai) slowKunai->gameObject()->SetActive(false);
    if (chainKunai) chainKunai->gameObject()->SetActive(false);
    for (const Ref<GameObject>& button : powerButtons)
        if (button) button->SetActive(false);
}

void BarqueManager::PlayGameInit() {
    GameplayManager::PlayGameInit();
    InitSlowEffect();
    InitChainTargets();
    NextStep();
}

void BarqueManager::InitSlowEffect() {
    SlowKunai* power = slowKunai.Get();
    if (!power) return;
    // Lists that were filled beforehand are kept; only when both are empty are the ghosts gathered
    // from the targets.
    if (power->ghostsEffect2D.empty() && power->ghostsEffect3D.empty())
        for (const Ref<Component>& entry : targets) {
            Component* c = entry.Get();
            if (!c) continue;
            if (auto* flat = dynamic_cast<Target2D*>(c)) {
                if (auto* ghost = dynamic_cast<GhostSprites*>(flat->_ghostEffect.component()))
                    power->ghostsEffect2D.emplace_back(ghost);
            } else if (auto* solid = dynamic_cast<Target3D*>(c)) {
                if (auto* ghost = dynamic_cast<GhostSkinnedMesh*>(solid->_ghostEffect.component()))
                    power->ghostsEffect3D.emplace_back(ghost);
            }
        }
    power->Init();
}

void BarqueManager::InitChainTargets() {
    ChainKunai* power = chainKunai.Get();
    if (!power) return;
    // Emptied first so that a repeated call does not list the same points twice.
    power->Clear();
    for (const Ref<Component>& entry : targets)
        if (const auto* target = dynamic_cast<const Target*>(entry.Get())) {
            if (target->lightningTarget) power->Targets().push_back(target->lightningTarget);
            for (const Ref<Transform>& point : target->otherAutoTargets)
                if (point) power->Targets().push_back(point);
        }
    power->Reload();
}

void BarqueManager::NextStep() {
    // `current_steps` starts at -1, so the first call runs step 0. Past the last step the range
    // check simply returns.
    ++current_steps;
    if (current_steps < 0 || size_t(current_steps) >= levelSteps.size()) return;
    StepRun* step = levelSteps[size_t(current_steps)].Get();
    if (step && step->isActiveAndEnabled()) step->Call();
}

void BarqueManager::Update() {
    // At speed 10 the offset falls by 10/60 a second, one whole picture in six seconds. fmod keeps
    // it between -1 and 1, so precision does not fade over a long crossing.
    _current_offsetOcean = std::fmod(_current_offsetOcean - Time::deltaTime * _current_speed / 60.f, 1.f);
    if (MeshRenderer* sea = ocean.Get()) sea->material().SetFloat("_OffsetUV", _current_offsetOcean);
}

void BarqueManager::RunOcean(bool on) {
    _current_speed = on ? speed : 0.f;
    if (Basic3DMovement* movement = ocean_mouvement.Get()) {
        if (on) movement->GoBack();
        else movement->Stop();
    }
}

void BarqueManager::Hit(float dammage) {
    onHitPlayer.Invoke();
    // The clamp makes an emptied boat exactly 0, which the equality test below relies on.
    _health = std::max(0.f, _health - dammage);
    if (_health == 0.f && !isEnding) EndGame(EndingType::LOSE);
}

void BarqueManager::EndCrossing() {
    if (!isEnding && _health > 0.f) EndGame(EndingType::WIN);
}

void BarqueManager::ActiveDialogRavenStep(bool value) {
    // Dropping the scoped connections undoes the links of an earlier call; otherwise a change of
    // mode would make ravens appear twice.
    ravenLinks_.clear();
    StepRun* dialog = stepRunDialogRaven.Get();
    if (dialog) dialog->gameObject()->SetActive(value && !CurrentPlayerPlayedMission(MissionType::KUNAI, kRavenMission));
    StepRun* ravenStep = stepRunRaven.Get();
    if (!ravenStep) return;
    // Asked after SetActive, because a dialog switched on under an inactive parent still does not
    // show.
    if (dialog && dialog->gameObject()->activeInHierarchy()) {
        ravenLinks_.emplace_back(ravenStep->onAppearCall, [self = Ref<BarqueManager>(this)] {
            if (!self) return;
            for (const Ref<Target>& raven : self->ravens)
                if (raven) raven->Appear();
        });
        return;
    }
    // Ravens and elements are paired by index, and the shorter list sets the limit: 8 ravens with
    // 5 elements give 5 links.
    const size_t count = std::min(ravens.size(), ravenStep->stepElements.size());
    for (size_t i = 0; i < count; ++i) {
        StepElement* element = ravenStep->stepElements[i].Get();
        if (!element || !ravens[i]) continue;
        if (ButtonState* relay = element->state.Get())
            ravenLinks_.emplace_back(relay->_onAppear, [raven = ravens[i]] {
                if (raven) raven.Get()->Appear();
            });
    }
}

}  // namespace veka
