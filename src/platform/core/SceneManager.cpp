/*
 * Keeps a registry of scene builders and the list of loaded scenes, and switches between them.
 * Load and unload requests run at once when the engine is idle, except LoadSceneAsync, which
 * queues its work; inside a frame or another scene change they wait in operations_ until
 * EndOfFrame. Apply then carries out each one through Build or Unload, which hold busy_ so that
 * nested requests are queued. The persistent scene stays outside scenes_, so ordinary unloading
 * does not reach it.
 */
#include "platform/core/SceneManager.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/services/Log.h"

namespace veka {

SceneManager::SceneManager() : persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {
    // There is always an active scene to create objects in.
    scenes_.push_back(std::make_unique<Scene>("Untitled", -1));
    active_ = scenes_.back().get();
    RefreshAll();
}

SceneManager::~SceneManager() { UnloadEverything(); }

void SceneManager::Register(int buildIndex, std::string name, SceneBuilder builder, std::vector<std::string> preload) {
    // Registering an index again replaces its earlier entry.
    std::erase_if(registry_, [&](const Entry& e) { return e.buildIndex == buildIndex; });
    registry_.push_back({buildIndex, std::move(name), std::move(builder), std::move(preload)});
}

bool SceneManager::IsRegistered(int buildIndex) const { return Find(buildIndex) != nullptr; }

int SceneManager::BuildIndexOf(const std::string& name) const {
    for (const auto& e : registry_)
        if (e.name == name) return e.buildIndex;
    return -1;
}

const std::string& SceneManager::NameOf(int buildIndex) const {
    // Static, so that the reference returned for an unknown index stays valid.
    static const std::string none;
    const Entry* e = Find(buildIndex);
    return e ? e->name : none;
}

const SceneManager::Entry* SceneManager::Find(int buildIndex) const {
    for (const auto& e : registry_)
        if (e.buildIndex == buildIndex) return &e;
    return nullptr;
}

// True means the request was accepted; the scene may not be built until a later EndOfFrame.
bool SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    const Entry* entry = Find(buildIndex);
    if (!entry) {
        Log::Error("no scene with build index " + std::to_string(buildIndex));
        return false;
    }
    // Inside a frame, or from a builder, a load notification or an OnDestroy of a load or unload: at the
    // end of the (next) frame, so that the scene being built or unloaded is not freed under its caller.
    if (Engine::Current().InFrame() || busy_ > 0) {
        auto op = std::make_shared<AsyncOperation>();
        op->buildIndex = buildIndex;
        op->mode = mode;
        op->progress = 0.9f;  // nothing to prepare: applied at the end of this frame
        // Counting all resources as prepared, with progress at 0.9, makes EndOfFrame skip the
        // preload step.
        op->preloaded = entry->preload.size();
        operations_.push_back(op);
    } else {
        Build(*entry, mode);
    }
    return true;
}

bool SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    const int index = BuildIndexOf(name);
    if (index < 0) {
        Log::Error("no scene named \"" + name + "\"");
        return false;
    }
    return LoadScene(index, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    if (!Find(buildIndex)) {
        Log::Error("no scene with build index " + std::to_string(buildIndex));
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->buildIndex = buildIndex;
    op->mode = mode;
    op->priority = int(backgroundLoadingPriority);
    operations_.push_back(op);
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    const int index = BuildIndexOf(name);
    if (index < 0) {
        Log::Error("no scene named \"" + name + "\"");
        return nullptr;
    }
    return LoadSceneAsync(index, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene* scene) {
    if (!scene || scene == persistent_.get()) return nullptr;
    auto op = std::make_shared<AsyncOperation>();
    op->unload = true;
    op->target = scene;
    op->progress = 0.9f;
    if (Engine::Current().InFrame() || busy_ > 0) {
        operations_.push_back(op);
    } else {
        // On this path completed is invoked before the caller receives the operation, so callers
        // should check isDone as well as subscribe.
        Apply(*op);
    }
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(int buildIndex) {
    return UnloadSceneAsync(GetSceneByBuildIndex(buildIndex));
}

bool SceneManager::SetActiveScene(Scene* scene) {
    // Only members of scenes_ qualify, so the persistent scene is refused. Choosing the scene that
    // is already active succeeds without a notification.
    for (const auto& s : scenes_)
        if (s.get() == scene) {
            if (active_ != scene) {
                active_ = scene;
                activeSceneChanged.Invoke(SceneEvent{scene, LoadSceneMode::Single});
            }
            return true;
        }
    return false;
}

Scene* SceneManager::GetSceneAt(int index) const {
    return index >= 0 && index < int(scenes_.size()) ? scenes_[size_t(index)].get() : nullptr;
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) const {
    // The initial "Untitled" scene has index -1, so negative indices must not match.
    for (const auto& s : scenes_)
        if (s->buildIndex() == buildIndex && buildIndex >= 0) return s.get();
    return nullptr;
}

Scene* SceneManager::GetSceneByName(const std::string& name) const {
    for (const auto& s : scenes_)
        if (s->name() == name) return s.get();
    return nullptr;
}

void SceneManager::EndOfFrame() {
    bool blocked = false;  // activations happen in request order
    // A load asked while these apply (from a builder, a notification, an OnDestroy) waits for the next
    // frame: a scene that asks for itself again would otherwise keep this frame from ending.
    const size_t count = operations_.size();
    for (size_t i = 0; i < count; ++i) {
        // Copies the shared pointer, because Apply can append to operations_ and move its
        // elements.
        auto op = operations_[i];
        if (op->isDone) continue;
        if (op->unload) {
            // An unload queued behind a load that is not ready waits too, which keeps the request
            // order.
            if (!blocked) Apply(*op);
            continue;
        }
        const Entry* entry = Find(op->buildIndex);
        if (op->progress < 0.9f) {
            // One resource prepared per frame; a scene with none takes a frame to reach 0.9.
            if (entry && op->preloaded < entry->preload.size()) {
                Engine::Current().Preload(entry->preload[op->preloaded]);
                ++op->preloaded;
            }
            const size_t total = entry ? entry->preload.size() : 0;
            // With two resources, progress goes to 0.45, then 0.9, and the scene is activated at
            // the end of a third frame. Loads behind a blocked one still prepare their resources,
            // as this branch comes before the check of blocked.
            op->progress = op->preloaded >= total ? 0.9f : 0.9f * float(op->preloaded) / float(total);
            blocked = true;
            continue;
        }
        if (blocked || !op->allowSceneActivation) {
            blocked = true;
            continue;
        }
        Apply(*op);
    }
    // Erasing waits until after the loop so that the indices stay valid. Requests added meanwhile
    // are not done and remain for the next frame.
    std::erase_if(operations_, [](const auto& op) { return op->isDone; });
}

// Completes the operation even if the scene is no longer loaded or its entry is gone, so waiters
// are released and the queue moves on.
void SceneManager::Apply(AsyncOperation& op) {
    if (op.unload) {
        Unload(op.target.Get());
    } else if (const Entry* entry = Find(op.buildIndex)) {
        Build(*entry, op.mode);
    }
    op.progress = 1.f;
    op.isDone = true;
    op.completed.Invoke();
}

Scene* SceneManager::Build(const Entry& entry, LoadSceneMode mode) {
    Busy busy(busy_);
    // The old scenes go before the new one exists, so their OnDestroy hooks cannot find it.
    if (mode == LoadSceneMode::Single) {
        while (!scenes_.empty()) Unload(scenes_.back().get());
    }
    scenes_.push_back(std::make_unique<Scene>(entry.name, entry.buildIndex));
    Scene* scene = scenes_.back().get();
    RefreshAll();
    // Read after the unloading: in Single mode it is null by now, so activeSceneChanged fires
    // below even when the same scene is loaded again.
    Scene* previousActive = active_;
    if (mode == LoadSceneMode::Single || !active_) active_ = scene;
    // Sends new objects to this scene even when an additive load leaves another scene active.
    building_ = scene;
    {
        // The inner block closes this scope while building_ is still set, so objects spawned by
        // components waking at its end also land in the new scene. It also puts that waking before
        // sceneLoaded.
        Scene::BuildScope scope;
        try {
            entry.builder(*scene);
        } catch (const std::exception& e) {
            Log::Error("scene \"" + entry.name + "\" failed to build: " + e.what());
        }
    }
    building_ = nullptr;
    Log::Info("scene \"" + entry.name + "\" loaded");
    sceneLoaded.Invoke(SceneEvent{scene, mode});
    if (active_ != previousActive) activeSceneChanged.Invoke(SceneEvent{active_, mode});
    return scene;
}

void SceneManager::Unload(Scene* scene) {
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [scene](const auto& s) { return s.get() == scene; });
    if (it == scenes_.end()) return;
    Busy busy(busy_);
    // Taken out of scenes_ before its objects are destroyed, so lookups made by their hooks no
    // longer find it. The local owner keeps it alive until sceneUnloaded has been delivered.
    auto owned = std::move(*it);
    scenes_.erase(it);
    // The last scene stays the creation scene while it goes, so what its OnDestroys spawn goes with it.
    if (active_ == scene) active_ = scenes_.empty() ? scene : scenes_.front().get();
    RefreshAll();
    owned->DestroyAll();
    if (active_ == scene) active_ = nullptr;
    sceneUnloaded.Invoke(owned.get());
}

void SceneManager::UnloadEverything() {
    Busy busy(busy_);
    // Pending operations are dropped without their completed event.
    operations_.clear();
    while (!scenes_.empty()) Unload(scenes_.back().get());
    if (persistent_) persistent_->DestroyAll();
    RefreshAll();
}

// all_ holds plain pointers, so it must be rebuilt after each change to scenes_ and before any
// hook or builder runs. The persistent scene comes first.
void SceneManager::RefreshAll() {
    all_.clear();
    if (persistent_) all_.push_back(persistent_.get());
    for (const auto& s : scenes_) all_.push_back(s.get());
}

Scene* SceneManager::CreationScene() const {
    // The scene being built takes precedence over the active one.
    if (building_) return building_;
    return active_ ? active_ : persistent_.get();  // no scene left at teardown: the persistent one, going too
}

}  // namespace veka
