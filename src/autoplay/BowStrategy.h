#pragma once
#include <string>

#include "autoplay/Strategy.h"
#include "common/AccessibilitySettings.h"
#include "autoplay/SwipeStrategy.h"
#include "platform/core/Math.h"

namespace veka {

/// The bow: a tap on a shown target locks the aiming cross on it; once the cross sits on the target the
/// finger draws on the draw panel, watching the draw gauge, and lets go when twice the fill will match the
/// cross's height as a fraction of the screen. The player lets go a finger's latency early, and lands off
/// that moment by their timing error: an unpractised one misjudges the draw. Without the bow's controls on
/// the screen it throws as a swipe.
class BowStrategy : public Strategy {
public:
    /// Names of the bow's interface elements in the level's layout.
    std::string drawPanel = "Draw";
    std::string drawGauge = "DrawGauge";
    std::string aimCross = "Cross";
    /// How fast the finger draws, as a fraction of the screen height per second.
    float drawSpeed = 0.3f;
    /// How close the cross must sit on a target, as a fraction of the screen height.
    float onTarget = 0.03f;
    /// How long the cross is given to reach the tapped target, seconds.
    float lockPatience = 1.5f;

    const char* name() const override { return "bow"; }
    float Play(PlayContext& context) override;

private:
    enum class Phase { aim, lock, draw };
    float Draw(PlayContext& context, float fill, float wantedFill);
    /// The player's hold-free bow: a tap starts the draw, another shoots.
    bool holdFree_ = AccessibilitySettings::holdFreeBow();
    Phase phase_ = Phase::aim;
    float lockWaited_ = 0.f;
    Vector2 finger_{0, 0};
    float lastFill_ = 0.f;
    int drawFrames_ = 0;
    SwipeStrategy fallback_;
};

}  // namespace veka
