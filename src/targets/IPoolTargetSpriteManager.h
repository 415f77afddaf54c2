#pragma once
#include <vector>

#include "platform/core/Ref.h"

namespace veka {

class GameplayManager;
class TargetSprite;

/// A group of flat targets run by one manager (a rail procession, a pop-up cycle) as the mission sees it.
class IPoolTargetSpriteManager {
public:
    virtual ~IPoolTargetSpriteManager() = default;
    virtual void SetGameplayManager(GameplayManager* gameplayManager) = 0;
    /// A target to hit was struck: it leaves the count.
    virtual void UnvailableTarget(TargetSprite* target) = 0;
    virtual const std::vector<Ref<TargetSprite>>& GetAllTargets() const = 0;
    /// The targets to hit in the group.
    virtual int GetTargetCount() const = 0;
    virtual void InitTargets() = 0;
    /// Called every frame by the mission.
    virtual void UpdateTargets() = 0;
    virtual void SetSpeed(float speed) = 0;
};

}  // namespace veka
