/*
 * Plays a row of steps and counts their progress. Init gives the elements before the last used one
 * a callback that calls their successor, and links the relayed moments to four counters. Call then
 * starts the first element and the callbacks carry the run on. A counter fires its event when it
 * reaches numberElementAppear.
 */
#include "levels/shared/StepRun.h"

#include <algorithm>

#include "kit/ButtonState.h"
#include "levels/shared/StepElement.h"
#include "platform/core/GameObject.h"

namespace veka {

void StepRun::Init() {
    numberAppear = numberAfterAppear = numberDisappear = numberAfterDisappear = 0;
    numberElementAppear = std::clamp(numberElementAppear, 0, int32_t(stepElements.size()));
    links_.clear();
    const float delay = nextCallAfterSecond ? secondToNextCall : 0.f;
    auto later = [this, delay](void (StepRun::*count)()) {
        return [this, delay, count] {
            if (delay > 0.f) Invoke([this, count] { (this->*count)(); }, delay);
            else (this->*count)();
        };
    };
    for (int32_t i = 0; i < numberElementAppear; ++i) {
        StepElement* element = stepElements[size_t(i)].Get();
        if (!element) continue;
        // The last used element has no successor and gets no Init: with 3 used, elements 0 and 1
        // are given callbacks to 1 and 2.
        if (i + 1 < numberElementAppear)
            element->Init([self = Ref<StepRun>(this), next = size_t(i + 1)] {
                // Tested when the callback runs, as the run or its list may have changed since
                // Init.
                if (!self || next >= self->stepElements.size()) return;
                if (StepElement* e = self->stepElements[next].Get()) e->Call();
            });
        if (ButtonState* relay = element->state.Get()) {
            links_.emplace_back(relay->_onAppear, later(&StepRun::Appear));
            links_.emplace_back(relay->_endAppear, later(&StepRun::AfterAppear));
            links_.emplace_back(relay->_onDesappear, later(&StepRun::Disappear));
            links_.emplace_back(relay->_endDesappear, later(&StepRun::AfterDisappear));
        }
    }
}

void StepRun::Call() {
    const auto used = size_t(std::clamp(numberElementAppear, 0, int32_t(stepElements.size())));
    for (size_t i = 0; i < used; ++i)
        if (StepElement* e = stepElements[i].Get()) e->gameObject()->SetActive(true);
    onCall.Invoke();
    if (used > 0)
        if (StepElement* first = stepElements[0].Get()) first->Call();
}

void StepRun::Count(int32_t& counter, const Event<>& whenAll) {
    // Equality keeps later reports from firing the event again: with 3 used, the third report
    // fires it and a fourth does not.
    if (++counter == numberElementAppear) whenAll.Invoke();
}

}  // namespace veka
