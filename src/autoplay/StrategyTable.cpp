#include "autoplay/StrategyTable.h"

#include "autoplay/BlowgunStrategy.h"
#include "autoplay/BowStrategy.h"
#include "autoplay/PracticeStrategy.h"
#include "autoplay/SlideStrategy.h"
#include "autoplay/SwipeStrategy.h"
#include "levels/practice/PracticeScene.h"

namespace veka {

namespace {
// On the ride the targets come on rails: a practised rider lets them line up until one is about to go by.
constexpr float kRideHoldSeconds = 1.5f;
// On the crossing the attackers come from beyond the aiming distance: a kunai flicked from low on the screen
// climbs over them, so a practised player flicks from just below the one aimed at.
constexpr float kCrossingFlickBelow = 0.12f;
}  // namespace

std::unique_ptr<Strategy> StrategyTable::Make(PlayStyle style) {
    switch (style) {
        case PlayStyle::Bow: return std::make_unique<BowStrategy>();
        case PlayStyle::Slide: return std::make_unique<SlideStrategy>();
        case PlayStyle::Ride: {
            auto ride = std::make_unique<SlideStrategy>();
            ride->holdSeconds = kRideHoldSeconds;
            return ride;
        }
        case PlayStyle::Swipe: return std::make_unique<SwipeStrategy>();
        case PlayStyle::Crossing: {
            auto crossing = std::make_unique<SwipeStrategy>();
            crossing->startBelow = kCrossingFlickBelow;
            return crossing;
        }
        case PlayStyle::Blowgun: return std::make_unique<BlowgunStrategy>();
    }
    return nullptr;
}

bool StrategyTable::Plays(Level level) { return LevelCatalog::Find(level) != nullptr; }

std::unique_ptr<Strategy> StrategyTable::ForScene(const std::string& sceneName) {
    if (sceneName == kPracticeSceneName) return std::make_unique<PracticeStrategy>();
    if (auto level = ParseEnum<Level>(sceneName))
        if (const LevelEntry* entry = LevelCatalog::Find(*level)) return Make(entry->play);
    return nullptr;
}

}  // namespace veka
