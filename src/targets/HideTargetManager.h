#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "targets/IPoolTargetSpriteManager.h"

namespace veka {

class GameplayManager;
class TargetSprite;

/// Mercenaries and villagers pop out of hiding one at a time, in pool order, over and over, until a
/// mercenary is hit.
class HideTargetManager : public Component, public IPoolTargetSpriteManager {
public:
    std::vector<Ref<TargetSprite>> poolMercenaire;
    std::vector<Ref<TargetSprite>> poolVillager;
    /// Mercenaries then villagers: the pop-up order.
    std::vector<Ref<TargetSprite>> poolTarget;
    float timeAppear = 5.f;
    float timeDisappear = 2.f;
    Ref<GameplayManager> gameplayManager;
    int _idWave = -1;

    void SetGameplayManager(GameplayManager* manager) override;
    void UnvailableTarget(TargetSprite* target) override;
    const std::vector<Ref<TargetSprite>>& GetAllTargets() const override { return poolTarget; }
    /// The mercenaries only.
    int GetTargetCount() const override { return int(poolMercenaire.size()); }
    void InitTargets() override;
    void UpdateTargets() override {}
    /// Multiplies both waits.
    void SetSpeed(float speed) override;

    void NextWave();
    void AppearTarget();
    void DisappearTarget(bool force);
    void isAppear();
    void isDisappear();
    /// The cycle is waiting for its next step.
    bool IsWaiting() const { return _wait != Wait::NONE; }
    TargetSprite* CurrentTarget() const;

    void Update() override;

private:
    enum class Wait : uint8_t { NONE, APPEAR, DISAPPEAR };
    Wait _wait = Wait::NONE;
    float _waitLeft = 0.f;
};

}  // namespace veka
