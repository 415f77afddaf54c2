#pragma once
#include <vector>

#include "levels/mercenaire/ITargetSpeed.h"
#include "levels/shared/RailLoop.h"
#include "mission/GameplayManager.h"
#include "platform/core/InterfaceRef.h"
#include "platform/core/PerEngine.h"
#include "platform/core/Ref.h"
#include "targets/IPoolTargetSpriteManager.h"
#include "targets/IUnavailableTargets.h"

namespace veka {

class CounterInterface;
class InfiniteBlow;

/// The village: every group of targets (rails, hiding places) counts its mercenaries; the counter runs up
/// as they fall and the last one down wins. A rail loop sounds while play goes on.
class MercenaireManager : public GameplayManager, public ITargetSpeed, public IUnavailableTargets {
public:
    /// The scene's groups, gathered once when left empty.
    std::vector<InterfaceRef<IPoolTargetSpriteManager>> _poolTargetSpriteManager;
    Ref<CounterInterface> counterInterface;
    int _maxAmountTarget = 0;
    Ref<InfiniteBlow> infiniteBlow;
    /// Put away with the power.
    std::vector<Ref<GameObject>> powerButtons;
    RailLoop railLoop;

    static MercenaireManager* Instance() { return instance_.value().Get(); }

    int CurrentAmountTarget() const { return _currentAmountTarget; }
    /// Also shows the mercenaries down on the counter.
    void CurrentAmountTarget(int value);

    void SetTargetSpeed(float speed) override;
    void UnavailableTarget(int amount) override;
    void RunRailMusic(bool on) { railLoop.Run(on, isEnding); }
    void StopRailMusic() { railLoop.Stop(); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void PlayGameInit() override;
    void SetPause(bool value) override;
    void EndGame(EndingType type) override;

private:
    void GatherPools();
    int _currentAmountTarget = 0;
    bool _gathered = false;
    static inline PerEngine<Ref<MercenaireManager>> instance_;
};

}  // namespace veka
