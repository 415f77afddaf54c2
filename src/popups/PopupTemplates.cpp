#include "popups/PopupTemplates.h"

#include <string>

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
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace veka {

namespace {

const Color kVeil{0.f, 0.f, 0.f, 0.6f};
const Color kWindow{0.93f, 0.88f, 0.76f, 1.f};
const Color kInk{0.15f, 0.1f, 0.08f, 1.f};
const Color kControl{0.62f, 0.16f, 0.12f, 1.f};

GameObject* Box(const std::string& name, Transform* parent, Vector2 position, Vector2 size) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return go;
}

GameObject* Stretch(const std::string& name, Transform* parent) {
    GameObject* go = Box(name, parent, {0, 0}, {0, 0});
    go->GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
    return go;
}

Text* Label(const std::string& name, Transform* parent, const std::string& term, Vector2 position, Vector2 size,
            int fontSize, Color color = kInk) {
    auto* text = Box(name, parent, position, size)->AddComponent<Text>();
    text->term = term;
    text->fontSize = fontSize;
    text->alignment = TextAnchor::MiddleCenter;
    text->color = color;
    return text;
}

Button* MakeButton(const std::string& name, Transform* parent, const std::string& term, Vector2 position) {
    GameObject* go = Box(name, parent, position, {320, 110});
    auto* image = go->AddComponent<Image>();
    image->color = kControl;
    auto* button = go->AddComponent<Button>();
    button->targetGraphic = Ref<Graphic>(image);
    auto* label = Stretch("Label", go->transform())->AddComponent<Text>();
    label->term = term;
    label->fontSize = 44;
    label->alignment = TextAnchor::MiddleCenter;
    label->color = Color::White();
    label->raycastTarget = false;
    return button;
}

Toggle* MakeToggle(const std::string& name, Transform* parent, const std::string& term, Vector2 position) {
    GameObject* go = Box(name, parent, position, {600, 70});
    auto* toggle = go->AddComponent<Toggle>();
    GameObject* box = Box("Box", go->transform(), {-260, 0}, {60, 60});
    auto* background = box->AddComponent<Image>();
    background->color = Color::White();
    toggle->targetGraphic = Ref<Graphic>(background);
    auto* check = Box("Checkmark", box->transform(), {0, 0}, {40, 40})->AddComponent<Image>();
    check->color = kControl;
    check->raycastTarget = false;
    toggle->graphic = Ref<Graphic>(check);
    Label("Label", go->transform(), term, {40, 0}, {480, 70}, 34)->raycastTarget = false;
    return toggle;
}

/// The root (faded by its canvas group and animator), the veil and the window; returns the window.
Transform* Frame(GameObject* root, Popup& popup, Vector2 windowSize) {
    root->GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
    auto* group = root->AddComponent<CanvasGroup>();
    group->SetAlpha(0.f);
    group->interactable = false;
    group->blocksRaycasts = false;
    auto* animator = root->AddComponent<Animator>();
    animator->SetController("Popup");
    animator->updateMode = AnimatorUpdateMode::UnscaledTime;

    auto* veil = Stretch("Veil", root->transform())->AddComponent<Image>();
    veil->color = kVeil;
    auto* window = Box("Window", root->transform(), {0, 0}, windowSize)->AddComponent<Image>();
    window->color = kWindow;

    // Scene wiring: bound to the animator, so that removing the run-time actions keeps it.
    Ref<Object> target(animator);
    Ref<Animator> anim(animator);
    Ref<CanvasGroup> fade(group);
    popup._onDisplay.AddWiredListener(target, [anim, fade] {
        fade->interactable = true;
        fade->blocksRaycasts = true;
        anim->SetTrigger("Appear");
    });
    popup._onHide.AddWiredListener(target, [anim, fade] {
        fade->interactable = false;
        anim->SetTrigger("Disappear");
    });
    popup._onFinishHide.AddWiredListener(target, [fade] { fade->blocksRaycasts = false; });
    return window->transform();
}

void BindClick(Button* button, Component* target, void (*action)(Component&)) {
    Ref<Component> ref(target);
    button->onClick.AddWiredListener(Ref<Object>(target), [ref, action] { action(*ref); });
}

}  // namespace

AskUseLuckyCardPopup* BuildAskUseLuckyCardPopup(Transform& parent) {
    Scene::BuildScope scope;
    GameObject* root = Box("AskUseLuckyCardPopup", &parent, {0, 0}, {0, 0});
    auto* popup = root->AddComponent<AskUseLuckyCardPopup>();
    Transform* window = Frame(root, *popup, {1000, 620});
    Label("Question", window, "Popups/AskUseLuckyCard", {0, 190}, {900, 160}, 44);
    Label("LuckyCardsLeft", window, "Popups/LuckyCardsLeft", {-60, 80}, {500, 70}, 36);
    popup->numberLuckyCardText = Ref<Text>(Label("Count", window, "", {240, 80}, {120, 70}, 48, kControl));
    popup->_toggleNeverDisplay = Ref<Toggle>(MakeToggle("NeverDisplay", window, "Popups/NeverAskAgain", {0, -30}));
    popup->validateButton = Ref<Button>(MakeButton("Validate", window, "Popups/Yes", {-200, -190}));
    popup->cancelButton = Ref<Button>(MakeButton("Cancel", window, "Popups/No", {200, -190}));
    return popup;
}

NoLuckCardPopup* BuildNoLuckCardPopup(Transform& parent) {
    Scene::BuildScope scope;
    GameObject* root = Box("NoLuckCardPopup", &parent, {0, 0}, {0, 0});
    auto* popup = root->AddComponent<NoLuckCardPopup>();
    Transform* window = Frame(root, *popup, {1000, 500});
    Label("Message", window, "Popups/NoLuckyCard", {0, 80}, {900, 220}, 44);
    BindClick(MakeButton("Close", window, "Popups/Close", {0, -160}), popup,
              [](Component& c) { static_cast<Popup&>(c).Hide(); });
    return popup;
}

NewLuckyCardPopup* BuildNewLuckyCardPopup(Transform& parent) {
    Scene::BuildScope scope;
    GameObject* root = Box("NewLuckyCardPopup", &parent, {0, 0}, {0, 0});
    auto* popup = root->AddComponent<NewLuckyCardPopup>();
    Transform* window = Frame(root, *popup, {900, 520});
    Label("Message", window, "Popups/NewLuckyCard", {0, 140}, {800, 140}, 44);
    popup->luckyCardText = Ref<Text>(Label("Count", window, "", {0, 20}, {300, 110}, 80, kControl));
    BindClick(MakeButton("Close", window, "Popups/Close", {0, -170}), popup,
              [](Component& c) { static_cast<Popup&>(c).Hide(); });
    return popup;
}

PausePopup* BuildPausePopup(Transform& parent, GameplayManager* gameplayManager) {
    Scene::BuildScope scope;
    GameObject* root = Box("PausePopup", &parent, {0, 0}, {0, 0});
    auto* popup = root->AddComponent<PausePopup>();
    popup->gameplayManager = Ref<GameplayManager>(gameplayManager);
    Transform* window = Frame(root, *popup, {900, 860});
    Label("Title", window, "Popups/Pause", {0, 340}, {800, 110}, 60);
    popup->continuousButton = Ref<Button>(MakeButton("Continue", window, "Popups/Continue", {0, 190}));
    popup->replayButton = Ref<Button>(MakeButton("Replay", window, "Popups/Replay", {0, 60}));
    popup->podiumButton = Ref<Button>(MakeButton("Podium", window, "Popups/Podium", {0, -70}));
    popup->backToMissionButton = Ref<Button>(MakeButton("BackToMission", window, "Popups/BackToMission", {0, -200}));
    popup->backToCompetitionButton =
        Ref<Button>(MakeButton("BackToCompetition", window, "Popups/BackToCompetition", {0, -330}));
    popup->pauseToogle = Ref<Toggle>(MakeToggle("PauseToggle", window, "", {0, 420}));
    popup->pauseToogle->gameObject()->SetActive(false);
    popup->pauseToogle->SetIsOnWithoutNotify(false);

    BindClick(popup->continuousButton.Get(), popup, [](Component& c) { static_cast<Popup&>(c).Hide(); });
    BindClick(popup->podiumButton.Get(), popup, [](Component& c) { static_cast<PausePopup&>(c).EndTournament(); });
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
