/*
 * Loads a target scene by way of a loading scene. The static LoadScene stores the target index and
 * opens the loading scene, whose Start attaches the stored callbacks to the engine and begins the
 * real load. Update then feeds the progress bar until the load is ready, and FinishLoading
 * completes the change after a pause. Callbacks outlive a single loading scene: they stay in the
 * lists until erased by id or by ResetCalls.
 */
#include "scenes/LoadingScreenManager.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "scenes/LoadingProgressBar.h"

namespace veka {

namespace {

template <class F>
struct StoredCall {
    LoadingScreenManager::CallId id;
    F callback;
    // Zero while the callback is stored but not attached to the engine.
    ListenerId engineListener;
};

PerEngine<std::vector<StoredCall<LoadingScreenManager::LoadedCall>>> loadedCalls;
PerEngine<std::vector<StoredCall<LoadingScreenManager::UnloadedCall>>> unloadedCalls;
PerEngine<LoadingScreenManager::CallId> nextCallId{0};

std::vector<StoredCall<LoadingScreenManager::LoadedCall>>& LoadedCalls() { return loadedCalls.value(); }
std::vector<StoredCall<LoadingScreenManager::UnloadedCall>>& UnloadedCalls() { return unloadedCalls.value(); }

template <class Call, class Ev>
void Detach(std::vector<Call>& calls, LoadingScreenManager::CallId id, Ev& event, bool erase) {
    for (auto it = calls.begin(); it != calls.end(); ++it) {
        if (it->id != id) continue;
        if (it->engineListener) event.RemoveListener(it->engineListener);
        // Zero marks a kept entry as unattached, so a later Start attaches it again.
        it->engineListener = 0;
        // Erasing invalidates the iterator, so the function must return right after it.
        if (erase) calls.erase(it);
        return;
    }
}

// Same tolerance as an approximate float comparison.
bool Approximately(float a, float b) {
    // The limit is relative with a fixed floor of about 9.5e-7. At 0.5 the relative part is 5e-7,
    // so the floor decides; close to 1 the relative part takes over.
    return std::fabs(b - a) < std::fmax(1e-6f * std::fmax(std::fabs(a), std::fabs(b)), 1.1920929e-7f * 8.f);
}

}  // namespace

void LoadingScreenManager::LoadScene(int32_t levelNum) {
    SceneManager& scenes = Engine::Current().scenes();
    scenes.backgroundLoadingPriority = ThreadPriority::High;
    // Must be set before the loading scene opens, because Start reads it there.
    sceneToLoad = levelNum;
    scenes.LoadScene(loadingSceneIndex, LoadSceneMode::Single);
}

LoadingScreenManager::CallId LoadingScreenManager::AddLoadedCall(LoadedCall callback) {
    // Incrementing first makes 1 the first id, which leaves 0 free to mean no callback. Both lists
    // share the counter.
    LoadedCalls().push_back({++nextCallId.value(), std::move(callback), 0});
    return nextCallId.value();
}

LoadingScreenManager::CallId LoadingScreenManager::AddUnloadedCall(UnloadedCall callback) {
    UnloadedCalls().push_back({++nextCallId.value(), std::move(callback), 0});
    return nextCallId.value();
}

void LoadingScreenManager::SubLoadedCall(CallId id) {
    if (id && Engine::HasCurrent()) Detach(LoadedCalls(), id, Engine::Current().scenes().sceneLoaded, true);
}

void LoadingScreenManager::SubUnloadedCall(CallId id) {
    if (id && Engine::HasCurrent()) Detach(UnloadedCalls(), id, Engine::Current().scenes().sceneUnloaded, true);
}

void LoadingScreenManager::DetachLoadedCall(CallId id) {
    if (id && Engine::HasCurrent()) Detach(LoadedCalls(), id, Engine::Current().scenes().sceneLoaded, false);
}

void LoadingScreenManager::ResetCalls() {
    if (Engine::HasCurrent()) {
        SceneManager& scenes = Engine::Current().scenes();
        // Listeners are removed before the lists are cleared, because the entries hold the ids
        // needed to remove them.
        for (auto& c : LoadedCalls())
            if (c.engineListener) scenes.sceneLoaded.RemoveListener(c.engineListener);
        for (auto& c : UnloadedCalls())
            if (c.engineListener) scenes.sceneUnloaded.RemoveListener(c.engineListener);
    }
    LoadedCalls().clear();
    UnloadedCalls().clear();
    sceneToLoad = -1;
}

void LoadingScreenManager::Start() {
    // A negative index means no target is waiting, so the loading scene starts no load.
    if (sceneToLoad < 0) return;
    SceneManager& scenes = Engine::Current().scenes();
    // Entries already attached are skipped; otherwise a callback kept from an earlier load would
    // fire twice.
    for (auto& c : LoadedCalls())
        if (!c.engineListener)
            c.engineListener = scenes.sceneLoaded.AddListener([cb = c.callback](SceneEvent e) { cb(e.scene, e.mode); });
    for (auto& c : UnloadedCalls())
        if (!c.engineListener) c.engineListener = scenes.sceneUnloaded.AddListener(c.callback);
    currentScene = gameObject()->scene();
    StartOperation(sceneToLoad);
}

void LoadingScreenManager::StartOperation(int32_t levelNum) {
    SceneManager& scenes = Engine::Current().scenes();
    scenes.backgroundLoadingPriority = loadThreadPriority;
    operation = scenes.LoadSceneAsync(levelNum, loadSceneMode);
    // A Single load would replace the loading scene as soon as it was ready; holding it leaves
    // time for the full bar and the pause.
    if (operation && loadSceneMode == LoadSceneMode::Single) operation->allowSceneActivation = false;
    _lastProgress = 0.f;
    // The target is used up, so another Start without a new LoadScene does nothing.
    sceneToLoad = -1;
}

bool LoadingScreenManager::DoneLoading() const {
    if (!operation) return false;
    // An Additive load is not held back and can reach isDone; a held Single load is judged by its
    // progress instead.
    return loadSceneMode == LoadSceneMode::Additive ? operation->isDone : operation->progress >= 0.9f;
}

void LoadingScreenManager::Update() {
    if (!operation || _finishing) return;
    if (!Approximately(operation->progress, _lastProgress)) {
        if (progressBar) progressBar->fillAmount = operation->progress;
        _lastProgress = operation->progress;
    }
    if (DoneLoading()) {
        // Set before the routine starts, so that the frames during the pause do not start a second
        // one.
        _finishing = true;
        StartRoutine(FinishLoading());
    }
}

Routine LoadingScreenManager::FinishLoading() {
    // A Single load can get here at 0.9, so the bar is filled by hand for the pause.
    if (progressBar) progressBar->fillAmount = 1.f;
    if (loadSceneMode == LoadSceneMode::Additive && audioListener) audioListener->SetEnabled(false);
    co_await WaitSeconds(waitOnLoadEnd);
    if (loadSceneMode == LoadSceneMode::Additive) {
        // An Additive load leaves the loading scene in place, so it is unloaded explicitly;
        // activating a Single load replaces it.
        if (currentScene) Engine::Current().scenes().UnloadSceneAsync(currentScene);
    } else if (operation) {
        operation->allowSceneActivation = true;
    }
}

}  // namespace veka
