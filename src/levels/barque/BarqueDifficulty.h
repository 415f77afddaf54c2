#pragma once
#include <cstdint>
#include <vector>

#include "levels/barque/IRavenDialog.h"
#include "mission/LevelDifficulty.h"
#include "platform/core/InterfaceRef.h"
#include "platform/core/Math.h"

namespace veka {

class StepRun;

/// The crossing's tuning per mode: how many ravens and squalls attack, the size of the aim helpers, and
/// the raven dialog in APPRENTI only.
class BarqueDifficulty : public LevelDifficulty {
public:
    /// The level manager; its targets' helpers are resized when it is a mission controller.
    InterfaceRef<IRavenDialog> barqueManager;
    Ref<StepRun> stepRunRaven;
    std::vector<int32_t> numberRavens;
    Ref<StepRun> stepRunSqual;
    std::vector<int32_t> numberSqual;
    /// On-screen helper size per mode, in reference pixels.
    std::vector<Vector2> sizePixelHelpers;

protected:
    void Apply(DifficultyMode mode) override;
};

}  // namespace veka
