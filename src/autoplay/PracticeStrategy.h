#pragma once
#include "autoplay/Strategy.h"
#include "autoplay/SwipeStrategy.h"

namespace veka {

/// The practice room: throws `goal` times at whatever targets the controller lists, else presses its
/// "Hit" button until its "Hits" counter shows `goal` (without a counter, `goal` presses); then presses
/// "Win" when the room has one, else plays on until the clock ends it.
class PracticeStrategy : public Strategy {
public:
    int goal = 10;

    const char* name() const override { return "practice"; }
    float Play(PlayContext& context) override;

private:
    int throws_ = 0;
    int presses_ = 0;
    SwipeStrategy swipe_;
};

}  // namespace veka
