#pragma once
#include <memory>
#include <string>

#include "common/LevelCatalog.h"

namespace veka {

class Strategy;

/// Which strategy plays which scene: a mission level's by its play style in the level table, or the
/// practice room's. A level added to the table plays at once with its style's strategy.
class StrategyTable {
public:
    static std::unique_ptr<Strategy> Make(PlayStyle style);
    /// Whether `level` is a mission level the autoplayer can play.
    static bool Plays(Level level);
    /// The strategy for a scene by name: a mission level's, or the practice room's; null for any other.
    static std::unique_ptr<Strategy> ForScene(const std::string& sceneName);
};

}  // namespace veka
