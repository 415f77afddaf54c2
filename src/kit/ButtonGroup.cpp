/*
 * Shows one button of a list at a time and moves `_currentID` along with it, either a step forward
 * or to a chosen id.
 */
#include "kit/ButtonGroup.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace veka {

// An id past one end lands on the other end and is not taken modulo: with three buttons, 3 and 7
// both give 0, and -1 gives 2.
int ButtonGroup::Wrap(int id) const {
    const int count = int(_buttons.size());
    if (id > count - 1) return 0;
    if (id < 0) return count - 1;
    return id;
}

void ButtonGroup::ShowButton(int id, bool value) const {
    if (id < 0 || id >= int(_buttons.size())) return;
    if (Button* b = _buttons[size_t(id)].Get()) b->gameObject()->SetActive(value);
}

void ButtonGroup::SetNextButton() {
    if (_buttons.empty() || !useListener) return;
    const int next = Wrap(_currentID + 1);
    ShowButton(_currentID, false);
    _currentID = next;
    ShowButton(_currentID, true);
}

void ButtonGroup::SetButtonWithClick(int id) {
    if (_buttons.empty() || id == _currentID) return;
    // A click listener may call SetNextButton; the flag turns that into a no-op, or the group
    // would move twice.
    useListener = false;
    if (_currentID >= 0 && _currentID < int(_buttons.size()))
        if (Button* current = _buttons[size_t(_currentID)].Get()) current->onClick.Invoke();
    ShowButton(_currentID, false);
    _currentID = Wrap(id);
    ShowButton(_currentID, true);
    useListener = true;
}

}  // namespace veka
