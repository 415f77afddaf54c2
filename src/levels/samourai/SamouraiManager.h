#pragma once
#include <string>
#include <vector>

#include "mission/GameplayManager.h"
#include "platform/core/Ref.h"
#include "platform/routines/Routine.h"

namespace veka {

class AudioSource;
class AutoShuriken;
class CounterInterface;
class LightningShuriken;
class Target;

/// The procession: samurai and geishas walk past one after another, over and over; hitting every samurai
/// wins, the geishas are to be spared. A rail loop sounds while the procession moves.
class SamouraiManager : public GameplayManager {
public:
    int _amountSamurai = 10;
    int _amountGeisha = 2;
    float _secondBetweenInvokeTarget = 2.f;
    std::vector<Ref<Target>> _poolSamurai;
    std::vector<Ref<Target>> _poolGeisha;
    /// The procession, in walking order.
    std::vector<Ref<Target>> _poolTargets;
    Ref<AutoShuriken> autoShuriken;
    Ref<LightningShuriken> lightningShuriken;
    Ref<CounterInterface> counter;
    /// Put away with the powers.
    std::vector<Ref<GameObject>> powerButtons;
    std::string pathLoopRail;
    float volume = 1.f;
    Ref<AudioSource> _loopRailSource;
    int _currentNbGeisha = 0;
    int _currentNbSamurai = 0;
    bool _allInit = false;

    static SamouraiManager* Instance() { return instance_.value().Get(); }

    int AmountSamurai() const { return _amountSamurai; }
    int AmountGeisha() const { return _amountGeisha; }
    float SecondBetweenInvokeTarget() const { return _secondBetweenInvokeTarget; }
    void SecondBetweenInvokeTarget(float value) { _secondBetweenInvokeTarget = value; }
    int SamuraiHit() const { return _samuraiHit; }
    /// Also shows the count.
    void SamuraiHit(int value);
    int SimulatedThrow() const { return _simulatedThrow; }
    void SimulatedThrow(int value);

    void UnavailableSamourai(Target* target);
    void InvokeTarget(Target* target, int index);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void SetPause(bool value) override;
    void PlayGameInit() override;
    void EndGame(EndingType type) override;

    void RunRailMusic(bool on);
    void StopRailMusic();

private:
    void InitTargets();
    void Place(Target* walker);
    void PlaceGeisha();
    void PlaceSamurai();
    Routine InvokeAnimation(Ref<Target> walker, int index);
    Routine Cycle();

    int _samuraiHit = 0;
    int _simulatedThrow = 0;
    static inline PerEngine<Ref<SamouraiManager>> instance_;
};

}  // namespace veka
