#pragma once
#include <vector>

#include "platform/input/Input.h"

namespace veka {

/// Replays this frame's touch changes as one or more sets of touches in which no change is hidden: a touch
/// pressed and lifted within the frame is seen Began in one pass and Ended in the next. Most frames are one
/// pass, the same as `Input::touches()`.
class TouchPasses {
public:
    TouchPasses();
    /// Starts over from the touches as the frame began.
    void Begin();
    /// Advances to the next pass; false when the frame's changes are all seen. The first call is always true.
    bool Next();
    const std::vector<Touch>& touches() const { return touches_; }

private:
    std::vector<Touch> touches_;
    size_t next_ = 0;
    bool started_ = false;
};

}  // namespace veka
