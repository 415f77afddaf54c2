#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace veka {

class Button;

/// One of several buttons shown at a time, cycling on each click (an on/off pair, a list of modes).
class ButtonGroup : public Component {
public:
    /// Kept for the scene data; has no effect.
    bool _useLocalStorage = true;
    std::vector<Ref<Button>> _buttons;
    int _currentID = 0;
    /// While false, `SetNextButton` does nothing (a click raised by code is running).
    bool useListener = true;

    ButtonGroup() { DisableFrameHooks(); }

    int CurrentID() const { return _currentID; }
    void CurrentID(int id) { _currentID = id; }

    /// Hides the current button and shows the next one (the first after the last).
    void SetNextButton();
    /// Runs the current button's click actions, then shows button `id` instead.
    void SetButtonWithClick(int id);

private:
    int Wrap(int id) const;
    void ShowButton(int id, bool value) const;
};

}  // namespace veka
