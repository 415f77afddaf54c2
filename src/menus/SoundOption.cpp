/*
 * Keeps two buttons and a text in step with AudioManager's sound setting, which Start reads and
 * Switch inverts.
 */
#include "menus/SoundOption.h"

#include "kit/ButtonGroup.h"
#include "menus/CallbackNotification.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "services/AudioManager.h"

namespace veka {

void SoundOption::Show(int id) {
    ButtonGroup* group = controls.Get();
    if (!group) return;
    group->CurrentID(id);
    // The id doubles as the button's index: id 1 hides button 0 and shows button 1.
    for (size_t i = 0; i < group->_buttons.size(); ++i)
        if (Button* b = group->_buttons[i].Get()) b->gameObject()->SetActive(int(i) == id);
}

void SoundOption::Start() {
    Show(AudioManager::IsOn() ? 0 : 1);
    if (CallbackNotification* t = text.Get()) t->OnModifyValueParameterSound();
}

void SoundOption::Switch() {
    const bool on = !AudioManager::IsOn();
    // The setting changes before the text is refreshed, since that call is given no value.
    if (AudioManager* audio = AudioManager::Instance()) audio->ActiveSound(on);
    if (ButtonGroup* group = controls.Get()) group->SetNextButton();
    if (CallbackNotification* t = text.Get()) t->OnModifyValueParameterSound();
}

}  // namespace veka
