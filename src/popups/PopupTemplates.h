#pragma once

namespace veka {

class AskUseLuckyCardPopup;
class GameplayManager;
class NewLuckyCardPopup;
class NoLuckCardPopup;
class PausePopup;
class Transform;

// The popups' templates: each builds a popup's objects under `parent` (an interface canvas) and returns
// the popup, hidden. Display and hide play the "Popup" animator (real time: it runs while the game is
// paused), whose last key frames call `FinishDisplay` and `FinishHide`.

/// Checks the popups' layouts (`data/ui/popups.json`) without building them; throws `ContentError`.
void CheckPopupLayouts();

AskUseLuckyCardPopup* BuildAskUseLuckyCardPopup(Transform& parent);
NoLuckCardPopup* BuildNoLuckCardPopup(Transform& parent);
NewLuckyCardPopup* BuildNewLuckyCardPopup(Transform& parent);
/// The pause and end panel; its controls are bound to `gameplayManager`'s operations when it is given.
PausePopup* BuildPausePopup(Transform& parent, GameplayManager* gameplayManager);

}  // namespace veka
