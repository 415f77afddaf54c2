/*
 * Moves a page index that wraps at both ends, and shows the paging buttons when there is more than
 * one page.
 */
#include "menus/NextPrevGesture.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"

namespace veka {

void NextPrevGesture::Next() {
    // With 3 pages, 2 goes to 0; the initial -1 also goes to 0.
    _current_id = _current_id + 1 >= nbPage ? 0 : _current_id + 1;
    UpdateNavigation();
}

void NextPrevGesture::Previous() {
    _current_id = _current_id - 1 < 0 ? nbPage - 1 : _current_id - 1;
    UpdateNavigation();
}

void NextPrevGesture::GoTo(int id) {
    _current_id = id < 0 || id >= nbPage ? 0 : id;
    UpdateNavigation();
}

void NextPrevGesture::UpdateNavigation() {
    const bool show = nbPage > 1;
    for (const Ref<Button>& ref : {_button_previous, _button_next}) {
        Button* button = ref.Get();
        if (!button) continue;
        button->gameObject()->SetActive(show);
        // With `hideNavigation` set the buttons are still shown, but their interactable and
        // raycast states stay as they were.
        if (!show || hideNavigation) continue;
        button->SetInteractable(true);
        if (Graphic* g = button->targetGraphic.Get()) g->raycastTarget = true;
    }
}

}  // namespace veka
