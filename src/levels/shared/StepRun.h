#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"

namespace veka {

class StepElement;

/// A step sequencer: plays its first `numberElementAppear` elements one after another and reports when
/// all of them have appeared, finished appearing, disappeared and finished disappearing.
class StepRun : public Component {
public:
    /// Elements used; capped to the element count by `Init`.
    int32_t numberElementAppear = 0;
    std::vector<Ref<StepElement>> stepElements;
    bool nextCallAfterSecond = false;
    float secondToNextCall = 0.f;
    Event<> onCall;
    Event<> onAppearCall;
    Event<> onDisappearCall;
    Event<> onAfterAppearCall;
    Event<> onAfterDisappearCall;
    int32_t numberAppear = 0;
    int32_t numberAfterAppear = 0;
    int32_t numberDisappear = 0;
    int32_t numberAfterDisappear = 0;

    StepRun() { DisableFrameHooks(); }

    void Init();
    void Call();
    void Appear() { Count(numberAppear, onAppearCall); }
    void AfterAppear() { Count(numberAfterAppear, onAfterAppearCall); }
    void Disappear() { Count(numberDisappear, onDisappearCall); }
    void AfterDisappear() { Count(numberAfterDisappear, onAfterDisappearCall); }

private:
    void Count(int32_t& counter, const Event<>& whenAll);
    std::vector<ScopedConnection> links_;
};

}  // namespace veka
