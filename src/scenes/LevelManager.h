#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/SceneManager.h"
#include "platform/core/Singleton.h"
#include "common/OrderedMap.h"
#include "common/TournamentTypes.h"
#include "tournament/LevelLoader.h"

namespace veka {

class Scene;

/// The process-wide scene loader: maps each `Level` to its scene and loads one request at a time.
class LevelManager : public Singleton<LevelManager>, public LevelLoader {
public:
    using LoadType = veka::LoadType;

    /// The scene table (authored).
    OrderedMap<Level, int32_t> LevelMap;
    /// Called with the loaded level after each load when the deep-link service exists.
    static inline PerEngine<std::function<void(Level)>> callDeepLink;

    void Awake() override;
    void OnDestroy() override;

    void RunLevel(Level level, LoadType type, bool force) override;
    void RunLevel(const std::string& name, bool force);
    void RunAsyncLevel(const std::string& name, bool force);
    void RunLoadingLevel(const std::string& name, bool force);
    /// Both names are enumerator names, exact case; an unknown name is logged and dropped.
    void RunLevel(const std::string& name, const std::string& typeName, bool force);
    /// Lets the pending background load activate its scene.
    void SwitchScene();
    bool AsyncLoadIsDone() const;
    int32_t GetLevelID(Level level) const;
    void SetLevelID(Level level, int32_t id);
    Level GetCurrentLevel() const { return _level; }
    bool IsRunning() const { return isRunning; }

private:
    void Load(int32_t id, LoadType type, bool force);
    void LoadLevel(int32_t id);
    void LoadAsyncLevel();
    void LoadLoadingLevel(int32_t id);
    void SubscribeToEngine();
    void UnsubscribeFromEngine();
    Routine WaitAsyncLoad();
    void OnLoadedScene(Scene* scene, LoadSceneMode mode);
    void OnUnloadedScene(Scene* scene);

    int32_t _id = -1;
    Level _level = Level::MAIN;
    std::shared_ptr<AsyncOperation> _asyncLoad;
    bool isRunning = false;
    // Engine subscriptions of the handlers, and their entries in the loading screen's lists.
    ListenerId funcCallOnLoad = 0;
    ListenerId funcCallOnUnload = 0;
    uint64_t loadingCallOnLoad = 0;
    uint64_t loadingCallOnUnload = 0;
};

}  // namespace veka
