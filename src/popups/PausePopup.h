#pragma once
#include "popups/Popup.h"
#include "mission/PausePanel.h"
#include "platform/core/Ref.h"
#include "common/TournamentTypes.h"

namespace veka {

class Button;
class GameplayManager;
class Toggle;

/// One panel for three purposes: the pause panel (on the Back stack, pauses the mission), the end panel
/// of a mission, and the end panel of the last mission (which leads to the podium).
class PausePopup : public Popup, public PausePanel {
public:
    Ref<GameplayManager> gameplayManager;
    Ref<Button> replayButton;
    Ref<Button> continuousButton;
    Ref<Button> podiumButton;
    Ref<Button> backToMissionButton;
    Ref<Button> backToCompetitionButton;
    Ref<Toggle> pauseToogle;
    bool _addToNavigation = true;

    void PauseDisplay() override;
    void EndDisplay(ResultatType type) override;
    void EndGameDisplay() override;
    Event<>& OnFinishDisplay() override { return _onFinishDisplay; }

    void EnqueueNavigation() override;
    /// Leads to the podium through the loading screen.
    void EndTournament();

protected:
    void _hide() override;

private:
    void SetControls(bool replay, bool continuous, bool podium, bool backInteractable);
};

}  // namespace veka
