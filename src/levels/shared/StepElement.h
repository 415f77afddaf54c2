#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"

namespace veka {

class Animator;
class ButtonState;

/// One element of a step sequencer: shown and triggered when called, it calls the next element at a
/// chosen moment of its animation, or a delay after being called.
class StepElement : public Component {
public:
    Ref<Animator> animator;
    /// Relays the element's appear and disappear moments.
    Ref<ButtonState> state;
    std::string triggerToCall;
    bool nextCallAfterSecond = false;
    float secondToNextCall = 0.f;
    bool nextCallOnAppear = false;
    bool nextCallAfterAppear = false;
    bool nextCallOnDisappear = false;
    bool nextCallAfterDisappear = false;
    Event<> current_event;
    bool isInit = false;
    bool _callJustAfterSecond = false;

    StepElement() { DisableFrameHooks(); }

    /// Hides the element and links `callNext` to the moment that calls the next element.
    void Init(std::function<void()> callNext);
    void Call();

private:
    std::vector<ScopedConnection> links_;
};

}  // namespace veka
