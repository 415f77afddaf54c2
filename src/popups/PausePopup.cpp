/*
 * Shows one panel as a pause, end-of-mission or end-of-game panel. Each display method sets
 * _addToNavigation before Display, because Display calls EnqueueNavigation, which reads the flag.
 * They also choose the visible buttons and the form; only PauseDisplay hooks the events that pause
 * and resume the mission.
 */
#include "popups/PausePopup.h"

#include "mission/GameplayManager.h"
#include "mission/MissionContext.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace veka {

namespace {
void Show(const Ref<Button>& button, bool shown, bool interactable = true) {
    if (Button* b = button.Get()) {
        b->gameObject()->SetActive(shown);
        b->SetInteractable(interactable);
    }
}
}  // namespace

void PausePopup::SetControls(bool replay, bool continuous, bool podium, bool backInteractable) {
    Show(replayButton, replay);
    Show(continuousButton, continuous);
    Show(podiumButton, podium);
    Show(backToMissionButton, true, backInteractable);
    Show(backToCompetitionButton, true, backInteractable);
}

void PausePopup::ShowForm(const Form& form) {
    if (RectTransform* rect = window.Get()) rect->anchoredPosition = form.place;
    // An empty term leaves the title as it was.
    if (Text* text = title.Get(); text && !form.titleTerm.empty()) text->SetTerm(form.titleTerm);
}

void PausePopup::PauseDisplay() {
    if (gameplayManager) {
        Ref<PausePopup> self(this);
        // The handler removes the listeners once it has run, so the next pause does not add a
        // second one. It holds a Ref and checks it, as the popup may be gone by then.
        _onDisplay.AddListener([self] {
            if (!self) return;
            if (GameplayManager* mission = self->gameplayManager.Get()) mission->SetPause(true);
            self->_onDisplay.RemoveAllListeners();
        });
        // Resumes once the panel has finished disappearing.
        _onFinishHide.AddListener([self] {
            if (!self) return;
            if (GameplayManager* mission = self->gameplayManager.Get()) mission->SetPause(false);
            self->_onFinishHide.RemoveAllListeners();
        });
    }
    SetControls(false, true, false, true);
    ShowForm(pauseForm);
    if (Toggle* toggle = pauseToogle.Get()) toggle->SetIsOn(true);
    _addToNavigation = true;
    Display();
}

void PausePopup::EndDisplay(ResultatType type) {
    _addToNavigation = false;
    // Replay is offered for every result except GOOD and VERYGOOD.
    SetControls(type != ResultatType::GOOD && type != ResultatType::VERYGOOD, false, false, true);
    ShowForm(endForm);
    Display();
}

void PausePopup::EndGameDisplay() {
    _addToNavigation = false;
    // Only the podium button leads on here: both back buttons stay visible but cannot be pressed.
    SetControls(false, false, true, false);
    ShowForm(endForm);
    Display();
}

void PausePopup::EnqueueNavigation() {
    if (_addToNavigation) Popup::EnqueueNavigation();
}

void PausePopup::_hide() {
    Popup::_hide();
    // The toggle is switched off on every way of hiding, Back key included, since all of them pass
    // through here.
    if (Toggle* toggle = pauseToogle.Get()) toggle->SetIsOn(false);
}

void PausePopup::EndTournament() {
    MissionContext::ShowEndOfTournament();
}

}  // namespace veka
