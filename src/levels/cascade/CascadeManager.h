#pragma once
#include <vector>

#include "levels/shared/BowMission.h"
#include "mission/GameplayManager.h"
#include "platform/core/PerEngine.h"

namespace veka {

class Target;

/// The waterfall: the targets placed in the scene move with its animation; won when every target that was
/// active at play start is down.
class CascadeManager : public GameplayManager {
public:
    static CascadeManager* Instance() { return instance_.value().Get(); }

    std::vector<Ref<Target>> _poolTargets;
    BowMission bow;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void PlayGameInit() override;

    void UnavailableTarget(Target* target);
    void ShakerCamera() { bow.ShakerCamera(); }

private:
    static inline PerEngine<Ref<CascadeManager>> instance_;
};

}  // namespace veka
