#include "platform/input/TouchPasses.h"

namespace veka {

TouchPasses::TouchPasses() { touches_.reserve(Input::kMaxTouches); }

void TouchPasses::Begin() {
    touches_ = Input::frameStartTouches();
    next_ = 0;
    started_ = false;
}

bool TouchPasses::Next() {
    const auto& events = Input::touchEvents();
    if (started_) {
        if (next_ >= events.size()) return false;
        Input::AgeTouches(touches_, 0.f);  // the passes of one frame share its time
    }
    started_ = true;
    // The first change of a pass is always taken, so every pass moves on.
    for (bool first = true; next_ < events.size(); ++next_, first = false) {
        if (!first && Input::HidesChange(touches_, events[next_])) break;
        Input::ApplyTouchEvent(touches_, events[next_]);
    }
    return true;
}

}  // namespace veka
