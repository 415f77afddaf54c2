#pragma once
#include <utility>
#include <vector>

#include "mission/GameplayManager.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/routines/Routine.h"

namespace veka {

class AutoShuriken;
class Target;
class Transform;

/// The hostage mission: waves of targets pop up on a few spots, stay up `timeAppear` seconds, drop for
/// `timeDisappear` seconds and pop up again with their spots shuffled; clearing the last wave wins.
class OtageManager : public GameplayManager {
public:
    /// The spots; target i of `targets` stands on spot i mod 3.
    std::vector<Ref<Transform>> poolPosition;
    float timeAppear = 5.f;
    float timeDisappear = 2.f;
    /// One pair per wave: the slice [x, y) of `targets`, both bounds clamped.
    std::vector<std::pair<int, int>> currentRangeTarget;
    int _idWave = -1;
    bool _isNewWave = false;
    Ref<AutoShuriken> autoShuriken;
    /// Put away with the power.
    Ref<GameObject> autoShurikenButton;
    /// The current wave's standing targets, in wave order, with the spot each occupies.
    std::vector<std::pair<Ref<Target>, Vector3>> attributePositions;
    int _nbDisappearTarget = 0;
    int _nbAppearTarget = 0;
    RoutineHandle disappear;
    RoutineHandle appear;

    static OtageManager* Instance() { return instance_.value().Get(); }

    int SimulatedThrow() const { return _simulatedThrow; }
    /// Also the number of shurikens a one-finger swipe throws.
    void SimulatedThrow(int value);

    void isAppear();
    void isDisappear();
    void UnavailableTarget(Target* target);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void PlayGameInit() override;
    void EndGame(EndingType type) override;

    void NextWave(bool random);
    void DisappearAllTargets(bool force);
    void AppearAllTargets();
    /// The wave's slice of `targets`, clamped.
    std::pair<size_t, size_t> WaveSlice() const;

private:
    void ResetAvailableTargets();
    void RandomisePositions();
    Target* TargetAt(size_t index) const;
    Routine HideAfter(float seconds);
    Routine ShowAfter(float seconds);

    int _simulatedThrow = 0;
    std::vector<Vector3> free_;
    static inline PerEngine<Ref<OtageManager>> instance_;
};

}  // namespace veka
