/*
 * Ends a mission with an ending and score picked by the player. `Start` derives the first score,
 * the controls change it, and `ShowChoice` refreshes the display after each change. `EndChosen`
 * ends an unpaused game directly; in a paused one it hides the pause panel and leaves the ending
 * to `Update`.
 */
#include "menus/PlaceholderGameplay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "mission/PausePanel.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "popups/Popup.h"

namespace veka {

int32_t PlaceholderGameplay::MaxScore() const {
    const auto mission = CurrentMission();
    return mission ? std::max(mission->maxScore, 0) : 0;
}

void PlaceholderGameplay::Start() {
    // A maximum of 1000 and a share of 0.8 give 800.
    chosenScore = int32_t(std::lround(float(MaxScore()) * std::clamp(startShare, 0.f, 1.f)));
    ShowChoice();
    GameplayManager::Start();
}

void PlaceholderGameplay::ShowChoice() {
    // A loss shows "0" but leaves `chosenScore` alone, so returning to a win brings the score
    // back.
    if (Text* text = scoreText.Get()) text->text = chosenEnding == EndingType::WIN ? std::to_string(chosenScore) : "0";
    for (const Ref<Component>* control : {&scoreLess, &scoreMore})
        if (auto* s = dynamic_cast<Selectable*>(control->Get())) s->SetInteractable(chosenEnding == EndingType::WIN);
}

void PlaceholderGameplay::ChooseEnding(EndingType ending) {
    chosenEnding = ending;
    ShowChoice();
}

void PlaceholderGameplay::StepScore(int steps) {
    chosenScore = std::clamp(chosenScore + steps * scoreStep, 0, MaxScore());
    ShowChoice();
}

void PlaceholderGameplay::EndChosen() {
    if (isEnding || _endRequested) return;
    if (!IsPaused()) {
        EndGame(chosenEnding);
        return;
    }
    // The pause panel leaves the Back stack and resumes play once it has disappeared.
    _endRequested = true;
    if (auto* panel = dynamic_cast<Popup*>(_pausePopup.Get())) panel->Hide();
}

void PlaceholderGameplay::Update() {
    if (!_endRequested || IsPaused() || isEnding) return;
    // Cleared first, so one request ends the game once.
    _endRequested = false;
    EndGame(chosenEnding);
}

void PlaceholderGameplay::CalculScore() {
    if (_scores.empty()) return;
    const int32_t total = std::clamp(chosenScore, 0, MaxScore());
    const int32_t share = total / int32_t(_scores.size());
    bool first = true;
    for (auto& entry : _scores) {
        // The first entry takes the remainder: 800 over 3 entries gives 268, 266 and 266, which
        // add up to 800 again.
        entry.value = share + (first ? total - share * int32_t(_scores.size()) : 0);
        first = false;
    }
}

}  // namespace veka
