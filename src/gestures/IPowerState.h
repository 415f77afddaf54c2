#pragma once

namespace veka {

/// What a swipe needs to know of a special power: whether it is acting now.
class IPowerState {
public:
    virtual ~IPowerState() = default;
    virtual bool IsPlaying() const = 0;
};

}  // namespace veka
