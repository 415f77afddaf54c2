#pragma once
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "common/TournamentTypes.h"

namespace veka {

class Strategy;

/// The weapons the autoplayer knows how to use.
enum class Weapon { Shuriken, Bow, Sword, Kunai, Blowgun };

/// The per-level hook: which strategy plays which level's scene. A level built later plays with its
/// weapon's strategy at once; one that needs its own adds a row here (and a `Strategy` of its own).
class StrategyTable {
public:
    struct Row {
        Level level;
        Weapon weapon;
    };
    /// Every mission level and its weapon.
    static std::span<const Row> Rows();

    static std::optional<Weapon> WeaponOf(Level level);
    static std::unique_ptr<Strategy> Make(Weapon weapon);
    /// The strategy for a scene by name: a mission level's, or the practice room's; null for any other.
    static std::unique_ptr<Strategy> ForScene(const std::string& sceneName);
};

}  // namespace veka
