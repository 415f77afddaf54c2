#pragma once
#include <functional>
#include <memory>

#include "platform/core/SceneManager.h"
#include "common/TournamentTypes.h"

namespace veka {

class Engine;
class Scene;
class SceneTable;
class TournamentContent;

/// Registers a scene builder for every `Level` at its table index, with the content the builders use.
class SceneRegistry {
public:
    /// Build index and name of the app's first scene (outside the level table).
    static constexpr int kFirstSceneIndex = 99;
    static constexpr const char* kFirstSceneName = "First";

    /// Checks the layouts and level files the builders read (theme, screens, popups); throws `ContentError`.
    static void CheckLayouts();
    /// Builds the active scene again whenever a file under data/ changes (`--watch-data`).
    static void WatchData(Engine& engine);
    /// The validated content every builder reads, after checking the layouts; call before loading any scene.
    static void Install(std::shared_ptr<const TournamentContent> content, std::shared_ptr<const SceneTable> table);
    /// Registers every level of the table at its index, and the practice room.
    static void RegisterAll(SceneManager& scenes);
    /// The builder of a level's scene.
    static SceneBuilder BuilderOf(Level level);

    /// The process-wide controllers (the first ones survive loads, later copies remove themselves).
    static void AddControllers(Scene& scene);
    /// The scene's Back reader and its authored default element.
    static void AddNavigation(Scene& scene, Level level);
    /// The loading scene: its manager and progress bar.
    static void BuildLoadingScene(Scene& scene);
    /// A menu screen: the controllers, the scene's sound, the screen `build` makes, and its Back handling.
    static void BuildMenu(Scene& scene, Level level, const std::function<void()>& build);
    static void BuildPlaceholder(Scene& scene, Level level);

    static const TournamentContent& Content();
    static const SceneTable& Table();
};

}  // namespace veka
