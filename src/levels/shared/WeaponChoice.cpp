/*
 * Keeps one of three swipes in play: a button click and a key press both end in Choose, which
 * switches the other two off before the chosen one on.
 */
#include "levels/shared/WeaponChoice.h"

#include "gestures/SwipeGestureManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace veka {

void WeaponChoice::Start() {
    for (int i = 0; i < kWeapons; ++i)
        if (buttons[size_t(i)]) clicks_[size_t(i)] = ScopedConnection(buttons[size_t(i)]->onClick, [this, i] { Choose(i); });
    // Applies the preset choice by the same path as a click; a preset outside 0 to 2 changes
    // nothing.
    Choose(chosen);
}

void WeaponChoice::Update() {
    for (int i = 0; i < kWeapons; ++i)
        if (keys[size_t(i)] != KeyCode::None && Input::GetKeyDown(keys[size_t(i)])) Choose(i);
}

void WeaponChoice::Choose(int index) {
    if (index < 0 || index >= kWeapons) return;
    chosen = index;
    // The others go first, so that two swipes never take the same flick.
    for (int i = 0; i < kWeapons; ++i) {
        const bool on = i == index;
        // An object also listed under the chosen weapon is hidden here and shown again by the last
        // loop.
        for (const Ref<GameObject>& shown : shownWith[size_t(i)])
            if (shown && !on) shown->SetActive(false);
        if (swipes[size_t(i)] && !on) swipes[size_t(i)]->SetEnabled(false);
    }
    if (swipes[size_t(index)]) swipes[size_t(index)]->SetEnabled(true);
    for (const Ref<GameObject>& shown : shownWith[size_t(index)])
        if (shown) shown->SetActive(true);
}

}  // namespace veka
