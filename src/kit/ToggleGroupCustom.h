#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"

namespace veka {

class Toggle;

/// Exactly one of its toggles is on: the chosen one cannot be switched off, choosing another raises that
/// toggle's event and then the common one.
class ToggleGroupCustom : public Component {
public:
    /// Kept for the scene data; has no effect.
    bool _useLocalStorage = true;
    std::vector<Ref<Toggle>> _toggles;
    /// One event per toggle (may be shorter than `_toggles`).
    std::vector<Event<>> _eventsOnClick;
    Event<> _eventsCommon;
    int _currentIdToggle = 0;

    ToggleGroupCustom() { DisableFrameHooks(); }

    int CurrentIdToggle() const { return _currentIdToggle; }
    void CurrentIdToggle(int id) { _currentIdToggle = id; }

    /// Bound to each toggle's change.
    void SelectToggle(int id);
    /// Chooses toggle `id` from code, raising its events.
    void SelectToggleWithClick(int id);
    /// Binds every toggle's change to `SelectToggle` with its index (scene builders).
    void BindToggles();

private:
    Toggle* At(int id) const;
    void Choose(int id);
};

}  // namespace veka
