#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "targets/IPoolTargetSpriteManager.h"

namespace veka {

class GameplayManager;
class TargetSprite;

/// A rail of the village: mercenaries and villagers walk along it one after another, in an order drawn at
/// play start, round after round; struck mercenaries keep walking with their body hidden.
class RailManager : public Component, public IPoolTargetSpriteManager {
public:
    int amountMercenaire = 2;
    int amountVillager = 4;
    /// Seconds between two walkers.
    float secondBetweenInvokeTarget = 2.f;
    /// Walking speed the rail's animations are made for.
    float speedTarget = 1.f;
    std::vector<Ref<TargetSprite>> poolMercenaire;
    std::vector<Ref<TargetSprite>> poolVillager;
    Ref<GameplayManager> gameplayManager;
    /// The procession in walking order.
    std::vector<Ref<TargetSprite>> _poolTargets;
    int _currentNbVillager = 0;
    int _currentNbMercenaire = 0;
    bool _allInit = false;

    RailManager() { DisableFrameHooks(); }

    void SetGameplayManager(GameplayManager* manager) override;
    void UnvailableTarget(TargetSprite* target) override;
    const std::vector<Ref<TargetSprite>>& GetAllTargets() const override { return _poolTargets; }
    int GetTargetCount() const override { return amountMercenaire; }
    void InitTargets() override;
    void UpdateTargets() override;
    void SetSpeed(float speed) override;

    /// Sets `target` walking `secondBetweenInvokeTarget` × `index` seconds from now.
    void InvokeTarget(TargetSprite* target, int index);
    int GetVillagerTargets() const { return amountVillager; }

private:
    void Place(TargetSprite* walker, bool villager);
    void Invoke(size_t slot);
    int Total() const { return amountMercenaire + amountVillager; }

    /// Per walker of the procession: seconds before it sets off, negative when not waiting.
    std::vector<float> _invokeIn;
    std::vector<int> _invokeIndex;
    /// Seconds before the next round, negative when none is due.
    float _cycleIn = -1.f;
};

}  // namespace veka
