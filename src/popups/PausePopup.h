#pragma once
#include <string>

#include "popups/Popup.h"
#include "mission/PausePanel.h"
#include "platform/core/Ref.h"
#include "common/TournamentTypes.h"
#include "platform/core/Math.h"

namespace veka {

class Button;
class GameplayManager;
class RectTransform;
class Text;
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

    /// Where the window stands and what its title says, for the pause form and for the end forms (which
    /// leave room for the result sheet beside it).
    struct Form {
        Vector2 place{0, 0};
        std::string titleTerm;
    };
    Ref<RectTransform> window;
    Ref<Text> title;
    Form pauseForm;
    Form endForm;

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
    void ShowForm(const Form& form);
};

}  // namespace veka
