#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/PerEngine.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneManager.h"

namespace veka {

class LoadingProgressBar;

/// The loading scene's component: loads the requested scene in the background behind a progress bar.
class LoadingScreenManager : public Component {
public:
    using LoadedCall = std::function<void(Scene*, LoadSceneMode)>;
    using UnloadedCall = std::function<void(Scene*)>;
    using CallId = uint64_t;

    // State of the running game. The loading scene's index is set from the scene table at start-up.
    static inline PerEngine<int32_t> sceneToLoad{-1};
    static inline PerEngine<int32_t> loadingSceneIndex{-1};

    /// Requests `levelNum` through the loading scene.
    static void LoadScene(int32_t levelNum);
    static CallId AddLoadedCall(LoadedCall callback);
    /// Removes a stored callback and its engine subscription.
    static void SubLoadedCall(CallId id);
    static CallId AddUnloadedCall(UnloadedCall callback);
    static void SubUnloadedCall(CallId id);
    /// Ends the engine subscription of a stored callback, keeping it stored.
    static void DetachLoadedCall(CallId id);
    /// Drops every stored callback and subscription (tests, shutdown).
    static void ResetCalls();

    // Scene data.
    Ref<LoadingProgressBar> progressBar;
    float waitOnLoadEnd = 0.25f;
    LoadSceneMode loadSceneMode = LoadSceneMode::Single;
    ThreadPriority loadThreadPriority = ThreadPriority::Low;
    /// The loading scene's listener, disabled before an additive switch.
    Ref<Component> audioListener;

    std::shared_ptr<AsyncOperation> operation;
    Scene* currentScene = nullptr;

    void Start() override;
    void Update() override;
    void StartOperation(int32_t levelNum);
    bool DoneLoading() const;

private:
    Routine FinishLoading();
    float _lastProgress = 0.f;
    bool _finishing = false;
};

}  // namespace veka
