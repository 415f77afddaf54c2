#pragma once
#include <cstdint>

#include "mission/GameplayManager.h"
#include "platform/core/Ref.h"

namespace veka {

class Text;
class Toggle;

/// The mission controller of a trial whose level is not built yet: its pause panel ends it with the result
/// the player chooses (a win with a score, or a loss), recorded like any other mission.
class PlaceholderGameplay : public GameplayManager {
public:
    EndingType chosenEnding = EndingType::WIN;
    int32_t chosenScore = 0;
    /// The score controls' step, and the start score as a share of the mission's maximum.
    int32_t scoreStep = 50;
    float startShare = 0.8f;
    Ref<Text> scoreText;
    /// The score controls, usable for a win only.
    Ref<Component> scoreLess;
    Ref<Component> scoreMore;

    void Start() override;
    void Update() override;

    void ChooseEnding(EndingType ending);
    /// Moves the chosen score by `steps` score steps, within 0 and the mission's maximum.
    void StepScore(int steps);
    /// Ends the mission with the chosen result once the pause panel has closed and play has resumed.
    void EndChosen();
    /// The chosen total, split over the mission's score components.
    void CalculScore() override;

private:
    int32_t MaxScore() const;
    void ShowChoice();
    bool _endRequested = false;
};

}  // namespace veka
