/*
 * Chains one step to the next: Init hides the object and links the callback to moments relayed by
 * the state, or else to current_event; Call shows the object, sets the trigger and, in the second
 * case, invokes current_event. Init has to run before Call, as Call alone links nothing.
 */
#include "levels/shared/StepElement.h"

#include "kit/ButtonState.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"

namespace veka {

void StepElement::Init(std::function<void()> callNext) {
    isInit = true;
    _callJustAfterSecond = false;
    links_.clear();
    gameObject()->SetActive(false);
    const float delay = nextCallAfterSecond ? secondToNextCall : 0.f;
    auto later = [this, delay, callNext = std::move(callNext)] {
        if (delay > 0.f) Invoke(callNext, delay);
        else callNext();
    };
    ButtonState* relay = state.Get();
    const bool anyFlag = nextCallOnAppear || nextCallAfterAppear || nextCallOnDisappear || nextCallAfterDisappear;
    // Without an animator or a relay the flags are ignored and current_event takes over, so with a
    // delay of 2 the next step comes 2 seconds after Call.
    if (animator && relay && anyFlag) {
        if (nextCallOnAppear) links_.emplace_back(relay->_onAppear, later);
        else if (nextCallAfterAppear) links_.emplace_back(relay->_endAppear, later);
        if (nextCallOnDisappear) links_.emplace_back(relay->_onDesappear, later);
        else if (nextCallAfterDisappear) links_.emplace_back(relay->_endDesappear, later);
        return;
    }
    _callJustAfterSecond = true;
    links_.emplace_back(current_event, later);
}

void StepElement::Call() {
    gameObject()->SetActive(true);
    if (Animator* a = animator.Get(); a && !triggerToCall.empty()) a->SetTrigger(triggerToCall);
    if (_callJustAfterSecond) current_event.Invoke();
}

}  // namespace veka
