#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/events/Event.h"

namespace veka {

class Scene;

enum class LoadSceneMode { Single, Additive };
enum class ThreadPriority { Low = 0, BelowNormal = 1, Normal = 2, High = 4 };

/// Builds a scene's objects; runs inside a build scope.
using SceneBuilder = std::function<void(Scene&)>;

/// A background scene load or unload. Loading stops at 0.9 until `allowSceneActivation` is set.
class AsyncOperation {
public:
    float progress = 0.f;
    bool allowSceneActivation = true;
    bool isDone = false;
    int priority = 0;
    /// Raised once, when the operation is done.
    Event<> completed;

private:
    friend class SceneManager;
    int buildIndex = -1;
    LoadSceneMode mode = LoadSceneMode::Single;
    bool unload = false;
    Ref<Scene> target;  // a handle: a freed scene's address may be reused by the next one
    size_t preloaded = 0;
};

struct SceneEvent {
    Scene* scene;
    LoadSceneMode mode;
};

/// The scenes the game can load, by build index and name, and the loaded ones.
class SceneManager {
public:
    SceneManager();
    ~SceneManager();

    /// Registers a scene; `preload` lists resource paths a background load prepares before activation.
    void Register(int buildIndex, std::string name, SceneBuilder builder, std::vector<std::string> preload = {});
    bool IsRegistered(int buildIndex) const;
    int BuildIndexOf(const std::string& name) const;
    const std::string& NameOf(int buildIndex) const;

    /// Loads at the end of the current frame, or at once outside a frame. Returns false for an unknown scene.
    bool LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    bool LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    /// Loads over the next frames; null for an unknown scene.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                   LoadSceneMode mode = LoadSceneMode::Single);
    /// Unloads at the end of the frame (at once outside a frame).
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(int buildIndex);

    Scene* GetActiveScene() const { return active_; }
    /// Where new objects go: the scene being built, else the active one.
    Scene* CreationScene() const;
    bool SetActiveScene(Scene* scene);
    int sceneCount() const { return int(scenes_.size()); }
    Scene* GetSceneAt(int index) const;
    Scene* GetSceneByBuildIndex(int buildIndex) const;
    Scene* GetSceneByName(const std::string& name) const;
    /// Loaded scenes and the scene of the objects that survive loads.
    const std::vector<Scene*>& AllScenes() const { return all_; }
    Scene& DontDestroyOnLoadScene() { return *persistent_; }

    ThreadPriority backgroundLoadingPriority = ThreadPriority::Normal;

    Event<SceneEvent> sceneLoaded;
    Event<Scene*> sceneUnloaded;
    Event<SceneEvent> activeSceneChanged;

    /// Advances background operations and applies pending loads; the engine calls it at the end of a frame.
    void EndOfFrame();
    /// Unloads every scene, the persistent one included.
    void UnloadEverything();

private:
    struct Entry {
        int buildIndex;
        std::string name;
        SceneBuilder builder;
        std::vector<std::string> preload;
    };
    const Entry* Find(int buildIndex) const;
    void Apply(AsyncOperation& op);
    Scene* Build(const Entry& entry, LoadSceneMode mode);
    void Unload(Scene* scene);
    void RefreshAll();

    std::vector<Entry> registry_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistent_;
    std::vector<Scene*> all_;
    Scene* active_ = nullptr;
    Scene* building_ = nullptr;
    int busy_ = 0;  // building or unloading: loads asked meanwhile wait for the end of a frame
    struct Busy {
        int& depth;
        explicit Busy(int& d) : depth(d) { ++depth; }
        ~Busy() { --depth; }
    };
    std::vector<std::shared_ptr<AsyncOperation>> operations_;
};

}  // namespace veka
