#pragma once
#include <vector>

#include "levels/barque/IRavenDialog.h"
#include "mission/GameplayManager.h"
#include "platform/core/PerEngine.h"
#include "platform/core/Ref.h"

namespace veka {

class Basic3DMovement;
class ChainKunai;
class MeshRenderer;
class SlowKunai;
class StepRun;
class Target;

/// The crossing: the boat sails a scrolling sea through steps of ravens, squalls and a dialog; attacks that
/// reach the boat cost health, none left loses, and the end of the last step brings the boat home.
class BarqueManager : public GameplayManager, public IRavenDialog {
public:
    float maxHealth = 3.f;
    float _health = 3.f;
    Event<> onHitPlayer;
    std::vector<Ref<StepRun>> levelSteps;
    int current_steps = -1;
    Ref<StepRun> stepRunRaven;
    /// One per raven element.
    std::vector<Ref<Target>> ravens;
    Ref<StepRun> stepRunDialogRaven;
    Ref<MeshRenderer> ocean;
    Ref<Basic3DMovement> ocean_mouvement;
    float speed = 10.f;
    Ref<SlowKunai> slowKunai;
    Ref<ChainKunai> chainKunai;
    /// Put away with the powers.
    std::vector<Ref<GameObject>> powerButtons;
    int _simulatedThrow = 0;
    float _current_offsetOcean = 0.f;
    float _current_speed = 0.f;

    static BarqueManager* Instance() { return instance_.value().Get(); }

    float Health() const { return _health; }
    int SimulatedThrow() const { return _simulatedThrow; }
    /// Also the number of kunai a one-finger swipe throws.
    void SimulatedThrow(int value);

    /// Starts the next step of the crossing (wired to the steps' end events).
    void NextStep();
    /// An attack reached the boat.
    void Hit(float dammage);
    void RunOcean(bool on);
    void ActiveDialogRavenStep(bool value) override;
    void InitSlowEffect();
    void InitChainTargets();
    /// The last step ended with the boat afloat (wired to its end event).
    void EndCrossing();
    void InvokeTarget(Target*, int) {}
    void UnavailableTarget() {}

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void PlayGameInit() override;

private:
    std::vector<ScopedConnection> ravenLinks_;
    static inline PerEngine<Ref<BarqueManager>> instance_;
};

}  // namespace veka
