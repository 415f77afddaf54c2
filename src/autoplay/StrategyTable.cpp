#include "autoplay/StrategyTable.h"

#include "autoplay/BowStrategy.h"
#include "autoplay/PracticeStrategy.h"
#include "autoplay/SlideStrategy.h"
#include "autoplay/SwipeStrategy.h"
#include "levels/practice/PracticeScene.h"

namespace veka {

namespace {
// On the ride the targets come on rails: a practised rider lets them line up until one is about to go by.
constexpr float kRideHoldSeconds = 1.5f;

constexpr StrategyTable::Row kRows[] = {
    {Level::OTAGE, Weapon::Shuriken},    {Level::SAMOURAI, Weapon::Shuriken}, {Level::PASSERELLE, Weapon::Bow},
    {Level::CASCADE, Weapon::Bow},       {Level::PIRATE, Weapon::Kunai},      {Level::BARQUE, Weapon::Kunai},
    {Level::VOLEUR, Weapon::Sword},      {Level::WAGONNET, Weapon::Sword},    {Level::SURVEILLANCE, Weapon::Blowgun},
    {Level::MERCENAIRE, Weapon::Blowgun},
};
}  // namespace

std::span<const StrategyTable::Row> StrategyTable::Rows() { return kRows; }

std::optional<Weapon> StrategyTable::WeaponOf(Level level) {
    for (const Row& row : kRows)
        if (row.level == level) return row.weapon;
    return std::nullopt;
}

std::unique_ptr<Strategy> StrategyTable::Make(Weapon weapon) {
    switch (weapon) {
        case Weapon::Bow: return std::make_unique<BowStrategy>();
        case Weapon::Sword: return std::make_unique<SlideStrategy>();
        case Weapon::Shuriken:
        case Weapon::Kunai:
        case Weapon::Blowgun: return std::make_unique<SwipeStrategy>();
    }
    return nullptr;
}

std::unique_ptr<Strategy> StrategyTable::ForScene(const std::string& sceneName) {
    if (sceneName == kPracticeSceneName) return std::make_unique<PracticeStrategy>();
    if (auto level = ParseEnum<Level>(sceneName)) {
        if (*level == Level::WAGONNET) {
            auto ride = std::make_unique<SlideStrategy>();
            ride->holdSeconds = kRideHoldSeconds;
            return ride;
        }
        if (auto weapon = WeaponOf(*level)) return Make(*weapon);
    }
    return nullptr;
}

}  // namespace veka
