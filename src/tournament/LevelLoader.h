#pragma once
#include <cstdint>

#include "common/TournamentTypes.h"
#include "platform/core/PerEngine.h"

namespace veka {

/// How a level's scene is loaded: at once, in the background, or through the loading scene.
enum class LoadType : int32_t { NORMAL = 0, ASYNC = 1, LOADING = 2 };

/// The scene loader as the tournament controller sees it; the loader installs itself as `current` while
/// it lives (absent: nothing loads).
class LevelLoader {
public:
    virtual ~LevelLoader() = default;
    virtual void RunLevel(Level level, LoadType type, bool force) = 0;

    static inline PerEngine<LevelLoader*> current{nullptr};
};

}  // namespace veka
