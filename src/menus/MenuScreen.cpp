/*
 * Assembles the common parts of menu screens and joins them by events. A popup's display and hide
 * events drive its group and animator, and its end of hiding is passed on through a ButtonState. A
 * button's click likewise goes to its animator first, and the relay reports the end. Both have a
 * path for a missing animation controller that finishes at once, so that whatever waits on the end
 * still runs.
 */
#include "menus/MenuScreen.h"

#include "kit/ButtonState.h"
#include "kit/SceneKit.h"
#include "menus/KeyboardNavigation.h"
#include "mission/InterfaceManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "popups/Popup.h"

namespace veka {

namespace {
constexpr LayoutNeed kFocusNeeds[] = {{"FocusFrame", ElementKind::box}};
// In front of the screen and of its popups.
constexpr int kFocusSortingOrder = 100;
/// Controls take their look from their group when they are enabled; a group switched on or off later
/// leaves them looking disabled (or usable) until they are told again.
void RefreshControls(GameObject& root) {
    // `true` takes in inactive controls too, so that one activated later does not keep an old
    // look.
    for (Selectable* control : root.GetComponentsInChildren<Selectable>(true)) control->RefreshTransition();
}

}  // namespace

void MenuScreen::CheckLayouts() { Layout::Check(kSharedFile, "Focus", kFocusNeeds); }

Canvas* MenuScreen::MakeInterface(const std::string& name) {
    Canvas* canvas = SceneKit::MakeCanvas(name);
    GameObject* root = canvas->gameObject();
    auto* ui = root->AddComponent<InterfaceManager>();
    ui->canvas = Ref<Canvas>(canvas);
    ui->canvasScaler = Ref<CanvasScaler>(root->GetComponent<CanvasScaler>());
    ui->graphicRaycaster = Ref<GraphicRaycaster>(root->GetComponent<GraphicRaycaster>());

    // The frame has its own canvas, "MainMenuFocus" for a screen named "MainMenu", so it can be
    // sorted in front of everything on the screen.
    Canvas* overlay = SceneKit::MakeCanvas(name + "Focus");
    overlay->sortingOrder = kFocusSortingOrder;
    // This canvas lies over the whole screen, so its raycaster is off to keep it from taking
    // clicks meant for the controls below.
    overlay->GetComponent<GraphicRaycaster>()->SetEnabled(false);
    const Layout focus = Layout::Build(kSharedFile, "Focus", overlay->transform(), kFocusNeeds);
    auto* keys = root->AddComponent<KeyboardNavigation>();
    keys->root = Ref<Transform>(root->transform());
    keys->focusFrame = Ref<RectTransform>(focus.Rect("FocusFrame"));
    // Without a "margin" setting the component's own default stays.
    keys->frameMargin = focus.Settings().Float("margin", keys->frameMargin);
    keys->input = ui->graphicRaycaster;
    return canvas;
}

KeyboardNavigation* MenuScreen::Keys(Canvas& canvas) { return canvas.GetComponent<KeyboardNavigation>(); }

Layout MenuScreen::PopupFrame(GameObject& root, Popup& popup, const std::string& file, const std::string& section,
                              std::span<const LayoutNeed> needs) {
    auto* rect = root.AddComponent<RectTransform>();
    // Anchors at the parent's corners with a zero size difference make the popup exactly as large
    // as its parent.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->sizeDelta = {0, 0};
    auto* group = root.AddComponent<CanvasGroup>();
    // The popup starts unseen and lets clicks through; otherwise it would cover the menu before it
    // was ever displayed.
    group->SetAlpha(0.f);
    group->interactable = false;
    group->blocksRaycasts = false;
    Layout layout = Layout::Build(file, section, root.transform(), needs);
    auto* animator = root.AddComponent<Animator>();
    animator->SetController(layout.Settings()["animator"].String());
    animator->updateMode = AnimatorUpdateMode::UnscaledTime;

    // The animator is the target of these listeners, so they last as long as it does.
    Ref<Object> target(animator);
    Ref<CanvasGroup> fade(group);
    Ref<Animator> anim(animator);
    Ref<Popup> self(&popup);
    popup._onDisplay.AddWiredListener(target, [anim, fade, self] {
        // Input is opened when the popup starts to appear, not at the end of its animation. The
        // group changes before RefreshControls, which makes the controls take their look from it.
        fade->interactable = true;
        fade->blocksRaycasts = true;
        RefreshControls(*fade->gameObject());
        if (anim->hasController()) anim->SetTrigger("Appear");
        else {
            // Without its animation the popup shows at once, so that nothing waits for key frames.
            fade->SetAlpha(1.f);
            if (self) self->FinishDisplay();
        }
    });
    popup._onHide.AddWiredListener(target, [anim, fade, self] {
        // The controls go dead at once, but `blocksRaycasts` stays on until `_onFinishHide`, so
        // that a click during the fade does not reach the menu behind.
        fade->interactable = false;
        RefreshControls(*fade->gameObject());
        if (anim->hasController()) anim->SetTrigger("Disappear");
        else {
            fade->SetAlpha(0.f);
            if (self) self->FinishHide();
        }
    });
    popup._onFinishHide.AddWiredListener(target, [fade] { fade->blocksRaycasts = false; });
    return layout;
}

// Adds a new relay and listener on each call, so call it once per popup. NewGamePopup waits on its
// `_endDesappear`.
ButtonState* MenuScreen::PopupState(Popup& popup) {
    auto* state = popup.gameObject()->AddComponent<ButtonState>();
    Ref<ButtonState> relay(state);
    popup._onFinishHide.AddWiredListener(Ref<Object>(state), [relay] { relay->EndDesappear(); });
    return state;
}

void MenuScreen::OnClick(Button* button, Component* target, std::function<void()> action) {
    // A missing button is ignored here, whereas AddPressAnimation requires one.
    if (!button) return;
    button->onClick.AddWiredListener(Ref<Object>(target), std::move(action));
}

void MenuScreen::ClickableCaption(Toggle* toggle) {
    if (!toggle) return;
    // Text has to be a raycast target for a click on it to be noticed and reach the toggle above
    // it.
    for (Text* caption : toggle->gameObject()->GetComponentsInChildren<Text>(true)) caption->raycastTarget = true;
}

// Adds an Animator and a ButtonState on each call, so use it once per button. Callers put their
// action on the returned relay's `_endPressed`.
ButtonState* MenuScreen::AddPressAnimation(Button* button, const std::string& controller) {
    GameObject* go = button->gameObject();
    auto* animator = go->AddComponent<Animator>();
    animator->SetController(controller);
    animator->updateMode = AnimatorUpdateMode::UnscaledTime;
    auto* state = go->AddComponent<ButtonState>();
    Ref<Animator> anim(animator);
    Ref<ButtonState> relay(state);
    button->onClick.AddWiredListener(Ref<Object>(state), [anim, relay] {
        // Without its animation the control acts at once rather than never.
        if (anim && anim->hasController()) anim->SetTrigger("Pressed");
        else relay->EndPressed();
    });
    return state;
}

}  // namespace veka
