#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/SceneManager.h"
#include "scenes/LevelManager.h"
#include "common/OrderedMap.h"
#include "common/TournamentTypes.h"

namespace veka {

class ContentFile;

/// The authored scene table, the loading scene's settings and each scene's default Back element.
class SceneTable {
public:
    static constexpr const char* kFile = "scenes.json";

    /// Which default Back element a scene holds.
    struct Back {
        enum class Kind { NavigationScene, BackToPrincipalMenu, BackToSelectCharacter };
        Kind kind = Kind::NavigationScene;
        Level backLevel = Level::MAIN;
        LevelManager::LoadType loadType = LevelManager::LoadType::NORMAL;
        /// `BackToSelectCharacter`: where Back leads once a mission has been played (none: Back stays).
        std::optional<Level> onceStarted;
    };

    /// Every `Level` → its scene index (distinct indices).
    OrderedMap<Level, int32_t> LevelMap;
    OrderedMap<Level, Back> back;
    float waitOnLoadEnd = 0.25f;
    LoadSceneMode loadSceneMode = LoadSceneMode::Single;
    ThreadPriority loadThreadPriority = ThreadPriority::Low;

    /// Reads `data/scenes.json`; throws `ContentError` naming the file, the place and what was expected.
    static SceneTable Load();
    static SceneTable Parse(const ContentFile& file);
};

}  // namespace veka
