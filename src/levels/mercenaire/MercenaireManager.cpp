/*
 * Runs the village as a countdown over several pools of targets. The pools are gathered once, set
 * up and counted when play begins, then updated each frame; their losses arrive through
 * UnavailableTarget, which wins the game at zero.
 */
#include "levels/mercenaire/MercenaireManager.h"

#include "levels/shared/PowerOffer.h"
#include "mission/CounterInterface.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "powers/InfiniteBlow.h"

namespace veka {

void MercenaireManager::Awake() {
    // A second manager removes itself before it can replace the registered one.
    if (MercenaireManager* other = Instance(); other && other != this) {
        Destroy(this);
        return;
    }
    instance_ = Ref<MercenaireManager>(this);
    GameplayManager::Awake();
    GatherPools();
}

void MercenaireManager::OnDestroy() {
    // A discarded duplicate must not clear the real manager's registration.
    if (Instance() == this) instance_.value().Reset();
    GameplayManager::OnDestroy();
}

void MercenaireManager::GatherPools() {
    // Awake and SetTargetSpeed both come here, so whichever runs first does the gathering.
    if (_gathered) return;
    _gathered = true;
    if (!_poolTargetSpriteManager.empty() || !gameObject()->scene()) return;
    for (GameObject* root : gameObject()->scene()->GetRootGameObjects())
        for (IPoolTargetSpriteManager* pool : root->GetComponentsInChildren<IPoolTargetSpriteManager>(true))
            _poolTargetSpriteManager.emplace_back(dynamic_cast<Component*>(pool));
}

void MercenaireManager::CurrentAmountTarget(int value) {
    _currentAmountTarget = value;
    // With 10 in all and 7 left, the counter reads 3.
    if (counterInterface) counterInterface->CurrentValue(_maxAmountTarget - value);
}

void MercenaireManager::Start() {
    GameplayManager::Start();
    if (CurrentPlayerFavoursWeapon()) return;
    if (infiniteBlow) infiniteBlow->gameObject()->SetActive(false);
    for (const Ref<GameObject>& button : powerButtons)
        if (button) button->SetActive(false);
}

void MercenaireManager::PlayGameInit() {
    GameplayManager::PlayGameInit();
    _maxAmountTarget = 0;
    for (const auto& pool : _poolTargetSpriteManager) {
        if (!pool) continue;
        pool->SetGameplayManager(this);
        pool->InitTargets();
        _maxAmountTarget += pool->GetTargetCount();
    }
    // The maximum is set before the current amount, which then shows zero down.
    if (counterInterface) counterInterface->MaxValue(_maxAmountTarget);
    CurrentAmountTarget(_maxAmountTarget);
    if (infiniteBlow) infiniteBlow->Reload();
    RunRailMusic(true);
}

void MercenaireManager::Update() {
    if (!_gameStarted || isEnding) return;
    for (const auto& pool : _poolTargetSpriteManager)
        if (pool) pool->UpdateTargets();
}

void MercenaireManager::SetTargetSpeed(float speed) {
    GatherPools();
    for (const auto& pool : _poolTargetSpriteManager)
        if (pool) pool->SetSpeed(speed);
}

void MercenaireManager::UnavailableTarget(int amount) {
    CurrentAmountTarget(_currentAmountTarget - amount);
    // Losses reported once the ending has begun do not end the game again.
    if (_currentAmountTarget <= 0 && !isEnding) EndGame(EndingType::WIN);
}

void MercenaireManager::SetPause(bool value) {
    GameplayManager::SetPause(value);
    RunRailMusic(!value);
}

void MercenaireManager::EndGame(EndingType type) {
    // The loop stops before the base class starts the ending.
    StopRailMusic();
    GameplayManager::EndGame(type);
}

}  // namespace veka
