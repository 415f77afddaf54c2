#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/SceneManager.h"
#include "platform/routines/RoutineScheduler.h"

namespace veka {

class Component;
class GameObject;

/// A part of the engine driven by the main loop (input, physics, animation, drawing…).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// Start of the frame: read input, run gesture recognisers.
    virtual void BeginFrame() {}
    /// After each round of `FixedUpdate`: step the world, then deliver its callbacks.
    virtual void PhysicsStep(float /*fixedDeltaTime*/) {}
    /// After `LateUpdate`: animators, timelines, interface layout.
    virtual void Animate() {}
    /// After the end-of-frame changes: draw.
    virtual void Render() {}
    /// Systems run in ascending order.
    virtual int Order() const { return 0; }
};

/// The main loop: owns the scenes, the routines and the engine systems.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();
    static void SetCurrent(Engine* engine);

    /// One frame of `realDt` seconds: input → time → Starts → fixed steps (FixedUpdate, physics, triggers) →
    /// Starts → Update → routines → LateUpdate → animation → removals, additions, scene switches → render.
    void Frame(float realDt);
    /// Frames of `dt` until `seconds` have passed.
    void RunFor(float seconds, float dt = 1.f / 60.f);
    void RunFrames(int frames, float dt = 1.f / 60.f);
    bool InFrame() const { return inFrame_; }

    SceneManager& scenes() { return *scenes_; }
    RoutineScheduler& routines() { return routines_; }

    /// Tells every component that the application gained or lost focus.
    void SetApplicationFocus(bool hasFocus);
    bool applicationFocused() const { return focused_; }
    /// Tells every component the application is quitting and asks the loop to stop.
    void Quit();
    bool quitRequested() const { return quitRequested_; }

    template <class T> T* AddSystem(std::unique_ptr<T> system) {
        T* raw = system.get();
        AddSystemImpl(std::move(system));
        return raw;
    }
    template <class T> T* GetSystem() const {
        for (const auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    /// Prepares a resource for a background scene load (set by the resource service).
    std::function<void(const std::string&)> preloader;
    void Preload(const std::string& path) {
        if (preloader) preloader(path);
    }

    /// Storage of `PerEngine` values: one slot per declaration, filled on first use by this engine.
    static size_t NewStateSlot();
    void* StateSlot(size_t slot) const { return slot < state_.size() ? state_[slot].get() : nullptr; }
    void SetStateSlot(size_t slot, std::shared_ptr<void> value);

    /// Number of components taking part in the loop (for diagnostics and tests).
    size_t componentCount() const { return components_.size(); }

    // Used by the object model.
    void Join(Component* component);
    void QueueDestroy(GameObject* object);
    void QueueDestroy(Component* component);
    void DestroyLater(GameObject* object, float seconds);
    /// Runs the OnDisable/OnDestroy hooks of everything marked and frees it.
    void FlushDestroyed();

private:
    void AddSystemImpl(std::unique_ptr<EngineSystem> system);
    void JoinPending();
    void RunStarts();
    void RunFixedSteps();
    template <class F> void ForEachLive(F&& f);
    void Retire(Component& c);

    std::unique_ptr<SceneManager> scenes_;
    RoutineScheduler routines_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::vector<Component*> components_;
    std::vector<std::shared_ptr<void>> state_;
    std::vector<Component*> pending_;
    std::vector<Component*> startQueue_;
    std::vector<GameObject*> destroyedObjects_;
    std::vector<Component*> destroyedComponents_;
    struct Timed {
        Ref<GameObject> object;
        double at;
    };
    std::vector<Timed> timedDestroys_;
    double fixedAccumulator_ = 0.0;
    bool inFrame_ = false;
    bool focused_ = true;
    bool quitRequested_ = false;
    bool dirty_ = false;
};

}  // namespace veka
