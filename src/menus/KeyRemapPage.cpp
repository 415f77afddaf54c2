/*
 * Lets the player give an action a new key. A click on a control calls Listen, which locks Back
 * and waits; Update then takes the first key that goes down and hands it to Assign. Back stays
 * locked until that key is released, so the key being bound does not also leave the page. Frame
 * numbers keep the press that starts or ends a wait from being read twice.
 */
#include "menus/KeyRemapPage.h"

#include <string>

#include "kit/Layout.h"
#include "menus/MenuScreen.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/services/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scenes/NavigationManager.h"

namespace veka {

namespace {
std::string ActionText(KeyBindings::Action action) {
    return Localization::GetTranslation(std::string("Keys/Action_") + KeyBindings::Name(action));
}
}  // namespace

void KeyRemapPage::OnEnable() { ShowKeys(); }

void KeyRemapPage::OnDisable() {
    // Closing the page in the middle of a wait drops the wait and frees Back, which would
    // otherwise stay locked elsewhere.
    waiting_ = -1;
    Unlock();
}

void KeyRemapPage::ShowKeys() {
    for (size_t i = 0; i < keyLabels.size() && i < KeyBindings::kActions; ++i)
        if (Text* label = keyLabels[i].Get()) label->text = KeyBindings::KeyText(KeyBindings::Key(KeyBindings::Action(i)));
}

void KeyRemapPage::Listen(KeyBindings::Action action) {
    // The key that pressed this control, or that was just taken, is not the new key.
    if (listening() || assignedAt_ == Time::frameCount) return;
    // Holds the action's number while waiting; -1 means that no key is awaited.
    waiting_ = int(action);
    listenedAt_ = Time::frameCount;
    NavigationManager::LockBackButton(true);
    if (Text* s = status.Get()) s->text = Localization::GetTranslation("Keys/PressAKey", {{"Action", ActionText(action)}});
}

void KeyRemapPage::Update() {
    // Unlocked the frame after the release, so that the release itself is no Back either.
    if (releasing_ != KeyCode::None && !Input::GetKey(releasing_) && !Input::GetKeyUp(releasing_)) Unlock();
    if (!listening() || listenedAt_ == Time::frameCount) return;
    // If several keys go down in the same frame, the one with the lowest code is taken.
    for (int k = 1; k < int(KeyCode::Count); ++k)
        if (Input::GetKeyDown(KeyCode(k))) {
            Assign(KeyCode(k));
            return;
        }
}

void KeyRemapPage::Assign(KeyCode key) {
    const auto action = KeyBindings::Action(waiting_);
    waiting_ = -1;
    assignedAt_ = Time::frameCount;
    releasing_ = key;
    // Set can replace this with another action, and the refusal message names whichever it holds
    // afterwards.
    KeyBindings::Action holder = action;
    std::string said;
    if (!KeyBindings::Bindable(key))
        said = Localization::GetTranslation("Keys/Reserved", {{"Key", KeyBindings::KeyText(key)}});
    else if (!KeyBindings::Set(action, key, &holder))
        said = Localization::GetTranslation("Keys/Refused", {{"Key", KeyBindings::KeyText(key)}, {"Action", ActionText(holder)}});
    // After a successful change the text is empty, which clears the prompt.
    if (Text* s = status.Get()) s->text = said;
    ShowKeys();
}

void KeyRemapPage::Unlock() {
    releasing_ = KeyCode::None;
    NavigationManager::LockBackButton(false);
}

void WireKeyRemapPage(const Layout& ui) {
    auto* page = ui.Object("KeysSheet")->AddComponent<KeyRemapPage>();
    page->status = Ref<Text>(ui.Label("KeyStatus"));
    Ref<KeyRemapPage> ref(page);
    for (size_t i = 0; i < KeyBindings::kActions; ++i) {
        const auto action = KeyBindings::Action(i);
        Button* control = ui.Button(std::string(KeyBindings::Name(action)) + "Key");
        // Labels are added in action order, because ShowKeys uses the index as the action.
        page->keyLabels.push_back(Ref<Text>(control->GetComponentInChildren<Text>(true)));
        MenuScreen::OnClick(control, page, [ref, action] { ref->Listen(action); });
    }
}

}  // namespace veka
