#pragma once
#include <string>
#include <vector>

#include "levels/shared/BowMission.h"
#include "mission/GameplayManager.h"
#include "platform/core/PerEngine.h"

namespace veka {

class AudioSource;
class CounterInterface;
class Target;

/// The footbridge: a ring of targets crosses it one after another, each setting the next going as it
/// appears, in alternating directions, while fixed targets stand; won when every target in play is down.
class PasserelleManager : public GameplayManager {
public:
    static PasserelleManager* Instance() { return instance_.value().Get(); }

    int _amountTargetRail = 10;
    float _secondBetweenInvokeTarget = 2.f;
    /// The ring, in order.
    std::vector<Ref<Target>> _poolTarget;
    /// Still in play (ring and fixed).
    std::vector<Ref<Target>> _poolTargets;
    Ref<CounterInterface> _counterTargets;
    BowMission bow;
    std::string pathLoopRail;
    float volumeRail = 1.f;
    Ref<AudioSource> _loopRailSource;
    std::string pathLoopMoulin;
    float volumeMoulin = 1.f;
    Ref<AudioSource> _loopMoulinSource;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void PlayGameInit() override;
    void EndGame(EndingType type) override;
    void SetPause(bool value) override;

    void UnavailableTarget(Target* target);
    void ShakerCamera() { bow.ShakerCamera(); }
    void RunRailMusic(bool on) { RunLoop(on, pathLoopRail, volumeRail, _loopRailSource); }
    void StopRailMusic() { StopLoop(pathLoopRail, _loopRailSource); }
    void RunMoulinMusic(bool on) { RunLoop(on, pathLoopMoulin, volumeMoulin, _loopMoulinSource); }
    void StopMoulinMusic() { StopLoop(pathLoopMoulin, _loopMoulinSource); }

private:
    void InitTargets();
    /// Sets ring target `index` going once `_secondBetweenInvokeTarget` seconds have passed.
    void InvokeAnimation(size_t index);
    void Invoke(Target* target);
    /// Game seconds left before each ring target is set going; negative: none pending. Sized at play start.
    std::vector<float> _pendingInvoke;
    void RunLoop(bool on, const std::string& path, float volume, Ref<AudioSource>& source);
    void StopLoop(const std::string& path, Ref<AudioSource>& source);
    bool destroying_ = false;
    static inline PerEngine<Ref<PasserelleManager>> instance_;
};

}  // namespace veka
