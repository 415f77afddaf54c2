/*
 * Runs the waves as a loop of two timers. isAppear counts the targets that are up and starts
 * HideAfter, which scores the misses and lowers the wave; isDisappear counts those that are down
 * and starts ShowAfter, which shuffles the spots and raises them again. Both counts are held
 * against attributePositions, the part of the wave not yet hit, which UnavailableTarget shrinks.
 * When it runs empty, the next wave is loaded during the drop, or the mission is won if that was
 * the last.
 */
#include "levels/otage/OtageManager.h"

#include <algorithm>

#include "gestures/OtageSwipeGestureManager.h"
#include "levels/shared/PowerOffer.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"
#include "powers/AutoShuriken.h"
#include "targets/Target.h"

namespace veka {

namespace {
constexpr size_t kSpots = 3;

void Trigger(Target& target, const char* name) {
    if (Animator* animator = target.animator.Get()) {
        // A trigger left unused would fire at a later state change.
        animator->ResetTrigger(std::string_view(name) == "Appear" ? "Disappear" : "Appear");
        animator->SetTrigger(name);
        return;
    }
    // Without an animation the target shows or hides at once.
    if (std::string_view(name) == "Appear") target.Appear();
    else target.Disappear();
}
}  // namespace

void OtageManager::Awake() {
    // A second manager destroys itself before the base Awake runs. OnDestroy clears the instance
    // only when it is this object, so the duplicate's end leaves the first one registered.
    if (OtageManager* other = Instance(); other && other != this) {
        Destroy(this);
        return;
    }
    instance_ = Ref<OtageManager>(this);
    GameplayManager::Awake();
}

void OtageManager::OnDestroy() {
    if (Instance() == this) instance_.value().Reset();
    GameplayManager::OnDestroy();
}

void OtageManager::SimulatedThrow(int value) {
    _simulatedThrow = value;
    if (OtageSwipeGestureManager* swipe = OtageSwipeGestureManager::Instance()) swipe->GenerateSwipe(value);
}

Target* OtageManager::TargetAt(size_t index) const {
    return index < targets.size() ? dynamic_cast<Target*>(targets[index].Get()) : nullptr;
}

std::pair<size_t, size_t> OtageManager::WaveSlice() const {
    if (_idWave < 0 || size_t(_idWave) >= currentRangeTarget.size()) return {0, 0};
    const auto [x, y] = currentRangeTarget[size_t(_idWave)];
    const size_t n = targets.size();
    // With 6 targets, {2, 9} gives [2, 6) and {5, 3} gives the empty [5, 5), so callers can loop
    // over the result without checks of their own.
    const size_t from = std::min(size_t(std::max(x, 0)), n);
    const size_t to = std::min(size_t(std::max(y, 0)), n);
    return {from, std::max(from, to)};
}

void OtageManager::Start() {
    if (poolPosition.size() < kSpots) Log::Error("OtageManager: three spots are needed, the scene has fewer");
    // Neither list outgrows `targets`, so later waves and shuffles reuse this storage.
    free_.reserve(targets.size());
    attributePositions.reserve(targets.size());
    NextWave(false);
    // The first wave stands in its spots until play starts; the others wait their turn out of sight.
    const auto [from, to] = WaveSlice();
    for (size_t i = 0; i < targets.size(); ++i) {
        Target* target = TargetAt(i);
        if (!target || (i >= from && i < to)) continue;
        if (Animator* animator = target->animator.Get(); animator && animator->HasState(0, "Hidden")) animator->Play("Hidden");
        target->Disappear();
    }
    GameplayManager::Start();
    if (CurrentPlayerFavoursWeapon()) return;
    if (autoShuriken) autoShuriken->gameObject()->SetActive(false);
    if (autoShurikenButton) autoShurikenButton->SetActive(false);
}

void OtageManager::NextWave(bool random) {
    if (currentRangeTarget.empty() || _idWave == int(currentRangeTarget.size())) return;
    _isNewWave = false;
    ++_idWave;
    ResetAvailableTargets();
    _nbDisappearTarget = 0;
    _nbAppearTarget = 0;
    if (random) {
        RandomisePositions();
        return;
    }
    for (const auto& [target, position] : attributePositions)
        if (target) target->transform()->SetPosition(position);
}

void OtageManager::ResetAvailableTargets() {
    attributePositions.clear();
    const auto [from, to] = WaveSlice();
    for (size_t i = from; i < to; ++i) {
        Target* target = TargetAt(i);
        if (!target) continue;
        // The index runs over all targets, not over the wave: the slice [2, 5) takes spots 2, 0
        // and 1. With fewer than three spots it wraps over those there are; with none, or an empty
        // entry, the target keeps its own position.
        const Transform* spot = poolPosition.size() >= kSpots ? poolPosition[i % kSpots].Get()
                                                               : (poolPosition.empty() ? nullptr : poolPosition[i % poolPosition.size()].Get());
        attributePositions.emplace_back(target, spot ? spot->position() : target->transform()->position());
        if (autoShuriken && target->autoTarget) autoShuriken->AddTarget(target->autoTarget.Get());
    }
}

void OtageManager::RandomisePositions() {
    free_.clear();
    // Only the positions of targets still listed are dealt out again, one draw each without
    // replacement, so the entry of a hit target drops out until the next wave.
    for (const auto& entry : attributePositions) free_.push_back(entry.second);
    for (auto& [target, position] : attributePositions) {
        const int drawn = Random::Range(0, int(free_.size()));
        position = free_[size_t(drawn)];
        if (target) target->transform()->SetPosition(position);
        free_.erase(free_.begin() + drawn);
    }
}

void OtageManager::PlayGameInit() {
    GameplayManager::PlayGameInit();
    // Lowering the first wave, which has been standing on show, sets the loop going: the
    // isDisappear reports lead to the first ShowAfter.
    DisappearAllTargets(false);
}

void OtageManager::DisappearAllTargets(bool force) {
    StopRoutine(disappear);
    _nbAppearTarget = 0;
    const auto [from, to] = WaveSlice();
    for (size_t i = from; i < to; ++i) {
        Target* target = TargetAt(i);
        // With `force`, targets already dead are sent down too, as needed when a cleared wave
        // makes way for the next.
        if (target && (force || !target->IsDead())) Trigger(*target, "Disappear");
    }
}

void OtageManager::AppearAllTargets() {
    StopRoutine(appear);
    _nbDisappearTarget = 0;
    const auto [from, to] = WaveSlice();
    for (size_t i = from; i < to; ++i) {
        Target* target = TargetAt(i);
        if (!target || target->IsDead()) continue;
        target->gameObject()->SetActive(true);
        Trigger(*target, "Appear");
    }
}

void OtageManager::isDisappear() {
    ++_nbDisappearTarget;
    // Once the wave is cleared the list is empty and the count, already at least 1, could not
    // match its size, so the first report goes straight through.
    if (_nbDisappearTarget != int(attributePositions.size()) && !attributePositions.empty()) return;
    if (isEnding) return;
    if (_isNewWave) NextWave(true);
    StopRoutine(appear);
    appear = StartRoutine(ShowAfter(timeDisappear));
}

void OtageManager::isAppear() {
    ++_nbAppearTarget;
    // If one of three targets was hit in an earlier round, the list holds two and the second
    // report starts the timer.
    if (_nbAppearTarget != int(attributePositions.size())) return;
    StopRoutine(disappear);
    disappear = StartRoutine(HideAfter(timeAppear));
}

void OtageManager::UnavailableTarget(Target* target) {
    const auto it = std::find_if(attributePositions.begin(), attributePositions.end(),
                                 [target](const auto& entry) { return entry.first.Get() == target; });
    if (!target || it == attributePositions.end()) return;
    attributePositions.erase(it);
    if (autoShuriken && target->autoTarget) autoShuriken->RemoveTarget(target->autoTarget.Get());
    if (!attributePositions.empty()) return;
    if (_idWave >= int(currentRangeTarget.size()) - 1) {
        EndGame(EndingType::WIN);
        return;
    }
    // Set before the targets are lowered, so that a report arriving during that call already finds
    // it and loads the next wave.
    _isNewWave = true;
    DisappearAllTargets(true);
}

void OtageManager::EndGame(EndingType type) {
    // Both timers stop first, so no pending drop can score misses and no pending rise can bring
    // targets back after the end.
    StopRoutine(disappear);
    StopRoutine(appear);
    GameplayManager::EndGame(type);
}

Routine OtageManager::HideAfter(float seconds) {
    co_await WaitSeconds(seconds);
    // Every target the wave takes down with it unhit is a miss.
    for (const auto& [target, position] : attributePositions)
        if (target && !target->IsDead()) Missed(position);
    DisappearAllTargets(false);
}

Routine OtageManager::ShowAfter(float seconds) {
    co_await WaitSeconds(seconds);
    RandomisePositions();
    AppearAllTargets();
}

}  // namespace veka
