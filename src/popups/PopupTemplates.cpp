/*
 * Builds the popups in code: each builder makes a root object under the given canvas, adds the
 * popup component, and lets `Frame` add the fade group, the animator and the layout read from the
 * popup's own section. The builder then takes its controls from that layout by name, stores them
 * in the popup and binds some clicks. After that the popup's events drive everything: `_onDisplay`
 * and `_onHide` reach the group and animator through listeners wired in `Frame`, which runs before
 * any control is fetched.
 */
#include "popups/PopupTemplates.h"

#include <string>

#include <nlohmann/json.hpp>

#include "kit/Layout.h"
#include "kit/OverlayMark.h"
#include "popups/AskUseLuckyCardPopup.h"
#include "popups/NewLuckyCardPopup.h"
#include "popups/NoLuckCardPopup.h"
#include "popups/PausePopup.h"
#include "mission/GameplayManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace veka {

namespace {

constexpr const char* kFile = "ui/popups.json";

// These lists serve both the check and the build, so a control fetched by name in a builder
// belongs in its list too; otherwise `CheckPopupLayouts` would not look for it.
constexpr LayoutNeed kAskNeeds[] = {{"Window", ElementKind::panel},   {"Count", ElementKind::label},
                                    {"NeverDisplay", ElementKind::toggle}, {"Validate", ElementKind::button},
                                    {"Cancel", ElementKind::button}};
constexpr LayoutNeed kNoCardNeeds[] = {{"Window", ElementKind::panel}, {"Close", ElementKind::button}};
constexpr LayoutNeed kNewCardNeeds[] = {{"Window", ElementKind::panel}, {"Count", ElementKind::label},
                                        {"Close", ElementKind::button}};
constexpr LayoutNeed kPauseNeeds[] = {{"Window", ElementKind::panel},          {"Title", ElementKind::label},
                                      {"Continue", ElementKind::button},       {"Replay", ElementKind::button},
                                      {"Podium", ElementKind::button},         {"BackToMission", ElementKind::button},
                                      {"BackToCompetition", ElementKind::button}, {"PauseToggle", ElementKind::toggle}};

// Reads a position such as [120, -40] as x 120, y -40. The shape is tested before the elements are
// read, so a single number or a list of three goes to `Fail` instead.
Vector2 Place(const ContentNode& node) {
    if (!node.json().is_array() || node.size() != 2) node.Fail("two numbers");
    return {node[0].Float(), node[1].Float()};
}

/// The controls were set while the popup was hidden: show them as the group now allows.
void RefreshControls(const Ref<CanvasGroup>& group) {
    if (!group) return;
    for (Selectable* control : group->gameObject()->GetComponentsInChildren<Selectable>(false)) control->RefreshTransition();
}

/// The popup's root over the whole canvas, faded by its group and animator, and its layout made in it.
Layout Frame(GameObject* root, Popup& popup, const std::string& section, std::span<const LayoutNeed> needs) {
    auto* rect = root->AddComponent<RectTransform>();
    // Anchors on opposite corners with no extra size make the root follow its parent's size.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->sizeDelta = {0, 0};
    root->AddComponent<OverlayMark>();  // a layer over the whole screen
    auto* group = root->AddComponent<CanvasGroup>();
    // Invisible and closed to input until `_onDisplay`. The animated branch below never writes
    // alpha, so the fade itself is left to the animation.
    group->SetAlpha(0.f);
    group->interactable = false;
    group->blocksRaycasts = false;
    Layout layout = Layout::Build(kFile, section, root->transform(), needs);
    auto* animator = root->AddComponent<Animator>();
    // The controller's name comes from the popup's own section, so popups can differ in animation
    // without a change here.
    animator->SetController(layout.Settings()["animator"].String());
    animator->updateMode = AnimatorUpdateMode::UnscaledTime;

    // Scene wiring: bound to the animator, so that removing the run-time actions keeps it.
    Ref<Object> target(animator);
    Ref<CanvasGroup> fade(group);
    if (animator->hasController()) {
        Ref<Animator> anim(animator);
        popup._onDisplay.AddWiredListener(target, [anim, fade] {
            // The group is opened before the refresh, because the controls take their look from
            // what the group allows at that moment.
            fade->interactable = true;
            fade->blocksRaycasts = true;
            RefreshControls(fade);
            anim->SetTrigger("Appear");
        });
        popup._onHide.AddWiredListener(target, [anim, fade] {
            // Only the controls are switched off here. The group goes on blocking touches until
            // `_onFinishHide`, so a tap during the fade does not reach what lies behind the popup.
            fade->interactable = false;
            anim->SetTrigger("Disappear");
        });
    } else {
        // Without its animation (already logged by the loader) the popup shows and hides at once, so
        // that nothing waits for key frames that never come.
        Ref<Popup> self(&popup);
        popup._onDisplay.AddWiredListener(target, [self, fade] {
            // With no animation to raise alpha, the listener sets it, and the popup is fully open
            // before `FinishDisplay` runs.
            fade->SetAlpha(1.f);
            fade->interactable = true;
            fade->blocksRaycasts = true;
            RefreshControls(fade);
            if (self) self->FinishDisplay();
        });
        popup._onHide.AddWiredListener(target, [self, fade] {
            fade->SetAlpha(0.f);
            fade->interactable = false;
            if (self) self->FinishHide();
        });
    }
    // Shared by both branches: whichever way the popup hides, blocking ends with this event.
    popup._onFinishHide.AddWiredListener(target, [fade] { fade->blocksRaycasts = false; });
    return layout;
}

// `action` is a plain function pointer, so its lambda captures nothing and gets the target back as
// a `Component`. The cast inside must name a type the target really has, as `static_cast` does no
// check at run time.
void BindClick(Button* button, Component* target, void (*action)(Component&)) {
    Ref<Component> ref(target);
    button->onClick.AddWiredListener(Ref<Object>(target), [ref, action] { action(*ref); });
}

}  // namespace

// Each section must be paired with the same list its builder passes to `Frame`, or the check and
// the build would disagree.
void CheckPopupLayouts() {
    Layout::Check(kFile, "AskUseLuckyCardPopup", kAskNeeds);
    Layout::Check(kFile, "NoLuckCardPopup", kNoCardNeeds);
    Layout::Check(kFile, "NewLuckyCardPopup", kNewCardNeeds);
    Layout::Check(kFile, "PausePopup", kPauseNeeds);
}

AskUseLuckyCardPopup* BuildAskUseLuckyCardPopup(Transform& parent) {
    // Lives until the return, so it spans the creation of the objects as well as the wiring of the
    // controls.
    Scene::BuildScope scope;
    GameObject* root = GameObject::Create("AskUseLuckyCardPopup", &parent);
    auto* popup = root->AddComponent<AskUseLuckyCardPopup>();
    const Layout ui = Frame(root, *popup, "AskUseLuckyCardPopup", kAskNeeds);
    // The popup only receives its controls here; no click is bound to Validate or Cancel in this
    // builder.
    popup->numberLuckyCardText = Ref<Text>(ui.Label("Count"));
    popup->_toggleNeverDisplay = Ref<Toggle>(ui.Toggle("NeverDisplay"));
    popup->validateButton = Ref<Button>(ui.Button("Validate"));
    popup->cancelButton = Ref<Button>(ui.Button("Cancel"));
    return popup;
}

NoLuckCardPopup* BuildNoLuckCardPopup(Transform& parent) {
    Scene::BuildScope scope;
    GameObject* root = GameObject::Create("NoLuckCardPopup", &parent);
    auto* popup = root->AddComponent<NoLuckCardPopup>();
    const Layout ui = Frame(root, *popup, "NoLuckCardPopup", kNoCardNeeds);
    BindClick(ui.Button("Close"), popup, [](Component& c) { static_cast<Popup&>(c).Hide(); });
    return popup;
}

NewLuckyCardPopup* BuildNewLuckyCardPopup(Transform& parent) {
    Scene::BuildScope scope;
    GameObject* root = GameObject::Create("NewLuckyCardPopup", &parent);
    auto* popup = root->AddComponent<NewLuckyCardPopup>();
    const Layout ui = Frame(root, *popup, "NewLuckyCardPopup", kNewCardNeeds);
    popup->luckyCardText = Ref<Text>(ui.Label("Count"));
    BindClick(ui.Button("Close"), popup, [](Component& c) { static_cast<Popup&>(c).Hide(); });
    return popup;
}

PausePopup* BuildPausePopup(Transform& parent, GameplayManager* gameplayManager) {
    Scene::BuildScope scope;
    GameObject* root = GameObject::Create("PausePopup", &parent);
    auto* popup = root->AddComponent<PausePopup>();
    // May be null: the reference then stays empty and the buttons that need the manager are left
    // unbound below.
    popup->gameplayManager = Ref<GameplayManager>(gameplayManager);
    const Layout ui = Frame(root, *popup, "PausePopup", kPauseNeeds);
    popup->window = Ref<RectTransform>(ui.Rect("Window"));
    popup->title = Ref<Text>(ui.Label("Title"));
    // One panel serves two uses, so each form pairs a place with a title, both read now and kept
    // in the popup.
    const ContentNode forms = ui.Settings()["forms"];
    popup->pauseForm = {Place(forms["pause"]["place"]), forms["pause"]["title"].String()};
    popup->endForm = {Place(forms["end"]["place"]), forms["end"]["title"].String()};
    popup->continuousButton = Ref<Button>(ui.Button("Continue"));
    popup->replayButton = Ref<Button>(ui.Button("Replay"));
    popup->podiumButton = Ref<Button>(ui.Button("Podium"));
    popup->backToMissionButton = Ref<Button>(ui.Button("BackToMission"));
    popup->backToCompetitionButton = Ref<Button>(ui.Button("BackToCompetition"));
    popup->pauseToogle = Ref<Toggle>(ui.Toggle("PauseToggle"));
    // Set without notifying, so that preparing the toggle is not taken for a player's press.
    popup->pauseToogle->SetIsOnWithoutNotify(false);

    // Continue and Podium act on the popup itself, so they work without a manager.
    BindClick(popup->continuousButton.Get(), popup, [](Component& c) { static_cast<Popup&>(c).Hide(); });
    BindClick(popup->podiumButton.Get(), popup, [](Component& c) { static_cast<PausePopup&>(c).EndTournament(); });
    // These clicks have the manager as their target, not the popup, and each lambda casts to
    // match.
    if (gameplayManager) {
        BindClick(popup->replayButton.Get(), gameplayManager,
                  [](Component& c) { static_cast<GameplayManager&>(c).ReplayGame(); });
        BindClick(popup->backToMissionButton.Get(), gameplayManager,
                  [](Component& c) { static_cast<GameplayManager&>(c).GoToMission(); });
        BindClick(popup->backToCompetitionButton.Get(), gameplayManager,
                  [](Component& c) { static_cast<GameplayManager&>(c).GoToCompetition(); });
    }
    return popup;
}

}  // namespace veka
