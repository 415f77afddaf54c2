#pragma once
#include <span>

#include "common/LevelCatalog.h"

namespace veka {

class Scene;

/// The one table of mission levels: a level is added by one row here and its data file.
struct LevelRow {
    LevelEntry entry;
    /// Builds the level's scene after the scene's controllers; null while the level is not built (its
    /// scene is then a placeholder named after it).
    void (*build)(Scene& scene) = nullptr;
    /// Checks the level's files at start-up without building; throws `ContentError`.
    void (*check)() = nullptr;
};

class LevelTable {
public:
    static std::span<const LevelRow> Rows();
    static const LevelRow* Find(Level level);
    /// Hands the folders below the table their view of it (`LevelCatalog`); idempotent.
    static void Install();
    /// Every built level's check, in table order.
    static void CheckAll();
};

}  // namespace veka
