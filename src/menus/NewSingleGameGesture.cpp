/*
 * Switches the two buttons' objects in opposition, so one is active while the other is not; an
 * unset button is skipped.
 */
#include "menus/NewSingleGameGesture.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace veka {

void NewSingleGameGesture::HasLoadGame(bool value) {
    if (Button* b = newGameButton.Get()) b->gameObject()->SetActive(!value);
    if (Button* b = loadGameButton.Get()) b->gameObject()->SetActive(value);
}

}  // namespace veka
