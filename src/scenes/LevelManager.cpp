/*
 * Loads one requested scene at a time: directly, in the background with activation held back, or
 * through the loading screen. RunLevel records the level, drops loaded handlers left from the
 * previous request and passes the scene id to Load, which sets isRunning. OnLoadedScene clears
 * that flag, and until then further requests are ignored. Direct and background loads listen to
 * the engine's events, while loading-screen loads register their handlers with
 * LoadingScreenManager.
 */
#include "scenes/LevelManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/Screen.h"
#include "platform/services/Log.h"
#include "platform/services/Resources.h"
#include "scenes/LoadingScreenManager.h"

namespace veka {

void LevelManager::Awake() {
    // An instance that fails the claim must not replace the shared loader registered below.
    if (!ClaimInstance()) return;
    DontDestroyOnLoad(gameObject());
    LevelLoader::current = static_cast<LevelLoader*>(this);
    if (const int32_t* loading = LevelMap.Find(Level::LOADING)) LoadingScreenManager::loadingSceneIndex = *loading;
    Screen::sleepTimeout = Screen::kNeverSleep;
}

void LevelManager::OnDestroy() {
    // Only the claimed instance may undo the shared registrations.
    if (Instance() != this) return;
    if (LevelLoader::current == static_cast<LevelLoader*>(this)) LevelLoader::current = nullptr;
    UnsubscribeFromEngine();
    LoadingScreenManager::SubLoadedCall(loadingCallOnLoad);
    LoadingScreenManager::SubUnloadedCall(loadingCallOnUnload);
    loadingCallOnLoad = loadingCallOnUnload = 0;
}

void LevelManager::RunLevel(Level level, LoadType type, bool force) {
    if (isRunning) return;
    // A background load gives way to the scene still running; the other types load at high
    // priority.
    Engine::Current().scenes().backgroundLoadingPriority =
        type == LoadType::ASYNC ? ThreadPriority::BelowNormal : ThreadPriority::High;
    // One subscription of the loaded handler at most, whoever made it.
    if (funcCallOnLoad) Engine::Current().scenes().sceneLoaded.RemoveListener(funcCallOnLoad);
    funcCallOnLoad = 0;
    // Keeps the old loading-screen handler from firing for this request. Its entry stays in the
    // list, except for LOADING, which erases it because a new one will be added.
    LoadingScreenManager::DetachLoadedCall(loadingCallOnLoad);
    if (type == LoadType::LOADING) {
        LoadingScreenManager::SubLoadedCall(loadingCallOnLoad);
        loadingCallOnLoad = 0;
    }
    // A level without a table entry still becomes the current level, but _id stays -1, nothing
    // loads and isRunning stays false.
    _id = -1;
    _level = level;
    if (const int32_t* id = LevelMap.Find(level)) {
        _id = *id;
        Load(_id, type, force);
    }
}

void LevelManager::RunLevel(const std::string& name, bool force) {
    if (auto level = ParseEnum<Level>(name)) RunLevel(*level, LoadType::NORMAL, force);
    else Log::Error("LevelManager: unknown level \"" + name + "\"");
}

void LevelManager::RunAsyncLevel(const std::string& name, bool force) {
    if (auto level = ParseEnum<Level>(name)) RunLevel(*level, LoadType::ASYNC, force);
    else Log::Error("LevelManager: unknown level \"" + name + "\"");
}

void LevelManager::RunLoadingLevel(const std::string& name, bool force) {
    if (auto level = ParseEnum<Level>(name)) RunLevel(*level, LoadType::LOADING, force);
    else Log::Error("LevelManager: unknown level \"" + name + "\"");
}

void LevelManager::RunLevel(const std::string& name, const std::string& typeName, bool force) {
    // The order must match the LoadType values, because the index found is cast to LoadType:
    // "ASYNC" gives 1.
    static constexpr std::string_view types[] = {"NORMAL", "ASYNC", "LOADING"};
    const auto level = ParseEnum<Level>(name);
    int type = -1;
    for (int i = 0; i < 3; ++i)
        if (types[i] == typeName) type = i;
    if (!level || type < 0) {
        Log::Error("LevelManager: unknown level or load type \"" + name + "\", \"" + typeName + "\"");
        return;
    }
    RunLevel(*level, LoadType(type), force);
}

void LevelManager::SwitchScene() {
    Log::Info("switching");
    if (_asyncLoad) _asyncLoad->allowSceneActivation = true;
}

// Tests progress rather than isDone, because the load must count as ready while its activation is
// still held back.
bool LevelManager::AsyncLoadIsDone() const { return _asyncLoad && _asyncLoad->progress >= 0.9f; }

int32_t LevelManager::GetLevelID(Level level) const {
    const int32_t* id = LevelMap.Find(level);
    return id ? *id : -1;
}

void LevelManager::SetLevelID(Level level, int32_t id) {
    // Changes existing entries only; a level missing from the table is not added.
    if (int32_t* entry = LevelMap.Find(level)) *entry = id;
}

void LevelManager::Load(int32_t id, LoadType type, bool force) {
    isRunning = true;
    // A paused or slowed game must not carry its time scale into the next scene.
    Time::timeScale = 1.f;
    const Scene* active = Engine::Current().scenes().GetActiveScene();
    if (!active || active->buildIndex() != id || force) {
        switch (type) {
            case LoadType::ASYNC: LoadAsyncLevel(); break;
            case LoadType::LOADING: LoadLoadingLevel(id); break;
            default: LoadLevel(id); break;
        }
    } else {
        // The wanted scene is already active and force is false, for example index 3 requested
        // while 3 is active. No load event will come, so the handler is called directly to clear
        // isRunning and run the deep-link callback.
        OnLoadedScene(Engine::Current().scenes().GetActiveScene(), LoadSceneMode::Single);
    }
}

void LevelManager::SubscribeToEngine() {
    // Removing the old listeners first keeps one per event, however many loads are made.
    UnsubscribeFromEngine();
    SceneManager& scenes = Engine::Current().scenes();
    Ref<LevelManager> self(this);
    funcCallOnUnload = scenes.sceneUnloaded.AddListener([self](Scene* s) {
        if (self) self->OnUnloadedScene(s);
    });
    funcCallOnLoad = scenes.sceneLoaded.AddListener([self](SceneEvent e) {
        if (self) self->OnLoadedScene(e.scene, e.mode);
    });
}

void LevelManager::UnsubscribeFromEngine() {
    // At shutdown the engine may already be gone, and its listeners with it.
    if (!Engine::HasCurrent()) return;
    SceneManager& scenes = Engine::Current().scenes();
    if (funcCallOnUnload) scenes.sceneUnloaded.RemoveListener(funcCallOnUnload);
    if (funcCallOnLoad) scenes.sceneLoaded.RemoveListener(funcCallOnLoad);
    funcCallOnUnload = funcCallOnLoad = 0;
}

void LevelManager::LoadLevel(int32_t id) {
    SubscribeToEngine();
    Engine::Current().scenes().LoadScene(id, LoadSceneMode::Single);
}

void LevelManager::LoadAsyncLevel() {
    SubscribeToEngine();
    _asyncLoad = Engine::Current().scenes().LoadSceneAsync(_id, LoadSceneMode::Single);
    if (!_asyncLoad) return;
    _asyncLoad->allowSceneActivation = false;
    StartRoutine(WaitAsyncLoad());
}

Routine LevelManager::WaitAsyncLoad() {
    // The local copy keeps this operation alive and watched even if _asyncLoad is replaced.
    auto op = _asyncLoad;
    while (op && !op->isDone) co_await NextFrame();
}

void LevelManager::LoadLoadingLevel(int32_t id) {
    Ref<LevelManager> self(this);
    // The previous entries are erased before new ones are added, so handlers do not pile up from
    // load to load.
    LoadingScreenManager::SubUnloadedCall(loadingCallOnUnload);
    loadingCallOnUnload = LoadingScreenManager::AddUnloadedCall([self](Scene* s) {
        if (self) self->OnUnloadedScene(s);
    });
    LoadingScreenManager::SubLoadedCall(loadingCallOnLoad);
    loadingCallOnLoad = LoadingScreenManager::AddLoadedCall([self](Scene* s, LoadSceneMode mode) {
        if (self) self->OnLoadedScene(s, mode);
    });
    // Comes last, because the loading screen's Start attaches the callbacks stored by then.
    LoadingScreenManager::LoadScene(id);
}

void LevelManager::OnLoadedScene(Scene*, LoadSceneMode) {
    // Cleared before the callback, so that a deep link can call RunLevel itself without being
    // ignored.
    isRunning = false;
    if (callDeepLink) callDeepLink(_level);
    Resources::UnloadUnusedAssets();
}

void LevelManager::OnUnloadedScene(Scene*) { Resources::UnloadUnusedAssets(); }

}  // namespace veka
