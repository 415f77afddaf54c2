/*
 * Runs the frame loop over one flat list of components, a list of ordered systems and the
 * routines. New components wait in pending_ until JoinPending adds them to the live list and the
 * start queue, and RunStarts calls Start on those that are awake and enabled. Destruction is
 * queued as well: FlushDestroyed runs the closing hooks at the end of the frame and then clears
 * the lists, so loops over components do not lose entries midway. Frame fixes the order of all
 * these steps.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/render/SortingLayer.h"
#include "platform/services/Log.h"

namespace veka {


Engine::Engine() {
    if (HasCurrent()) Log::Warning("a second engine replaces the current one");
    SetCurrent(this);
    // A new engine starts from a still screen of the default size, no input and the default layers.
    Time::Reset();
    Input::Reset();
    Screen::Reset();
    SortingLayer::Reset();
    components_.reserve(1024);
    pending_.reserve(256);
    startQueue_.reserve(256);
    scenes_ = std::make_unique<SceneManager>();
}

Engine::~Engine() {
    // Unloading comes before the flush so that whatever it queues for destruction still gets its
    // closing hooks while the systems exist.
    scenes_->UnloadEverything();
    FlushDestroyed();
    scenes_.reset();
    // Systems go after the objects that registered with them.
    systems_.clear();
    // A value released here may reach for another; those made meanwhile go in a second round.
    while (!state_.empty()) {
        auto state = std::move(state_);
        state_.clear();
        state.clear();
    }
    // A newer engine may have taken over as the current one and must then stay so.
    if (HasCurrent() && &Current() == this) SetCurrent(nullptr);
}

void Engine::AddSystemImpl(std::unique_ptr<EngineSystem> system) {
    systems_.push_back(std::move(system));
    // A stable sort keeps systems of equal Order in the sequence they were added.
    std::stable_sort(systems_.begin(), systems_.end(),
                     [](const auto& a, const auto& b) { return a->Order() < b->Order(); });
}

void Engine::Join(Component* component) { pending_.push_back(component); }

void Engine::JoinPending() {
    for (size_t i = 0; i < pending_.size(); ++i) {
        Component* c = pending_[i];
        // A component destroyed before it joined enters neither list, so it gets no Start and no
        // frame calls.
        if (c->isDestroyed()) continue;
        c->joined_ = true;
        components_.push_back(c);
        startQueue_.push_back(c);
    }
    pending_.clear();
}

void Engine::QueueDestroy(GameObject* object) {
    destroyedObjects_.push_back(object);
    dirty_ = true;
}

void Engine::QueueDestroy(Component* component) {
    destroyedComponents_.push_back(component);
    dirty_ = true;
}

void Engine::DestroyLater(GameObject* object, float seconds) {
    // The due time is in scaled game time, so a slowed game delays the removal. The Ref goes empty
    // if the object is gone earlier.
    timedDestroys_.push_back({Ref<GameObject>(object), Time::time + double(seconds)});
}

template <class F>
void Engine::ForEachLive(F&& f) {
    const size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        // Checked at the moment of each call, so a component disabled by an earlier one in the
        // same pass is skipped.
        if (c->started_ && c->isActiveAndEnabled()) f(*c);
    }
}

void Engine::Frame(float realDt) {
    inFrame_ = true;
    ++Time::frameCount;
    JoinPending();  // objects created between frames
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->BeginFrame();

    realDt = std::max(0.f, realDt);
    const float clamped = std::min(realDt, Time::maximumDeltaTime);
    Time::unscaledDeltaTime = realDt;
    // Only the scaled delta is capped: with a maximum of 0.1, a frame of 0.5 seconds at timeScale
    // 0.5 and paceScale 1 gives 0.05, while unscaledDeltaTime stays 0.5. paceScale can slow the
    // game but not speed it up.
    Time::deltaTime = clamped * std::max(0.f, Time::timeScale) * std::clamp(Time::paceScale, 0.f, 1.f);
    Time::unscaledTime += realDt;
    Time::realtimeSinceStartup += realDt;
    Time::time += Time::deltaTime;

    RunStarts();  // objects present before the frame start before their first FixedUpdate
    RunFixedSteps();
    // Catches components that were enabled during the fixed steps, so their Start still precedes
    // this frame's Update.
    RunStarts();
    ForEachLive([](Component& c) {
        // The base hook sets its skip bit when called, so a component without an override costs
        // one call. An override must not call the base version, or it will be skipped from then
        // on. FixedUpdate and LateUpdate work the same way.
        if (!(c.skip_ & Component::kNoUpdate)) c.Update();
    });
    routines_.Step();
    ForEachLive([](Component& c) {
        if (!(c.skip_ & Component::kNoLateUpdate)) c.LateUpdate();
    });
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Animate();

    // End of the frame: removals, scene switches, additions.
    if (!timedDestroys_.empty()) {
        for (auto& t : timedDestroys_)
            if (t.object && Time::time + 1e-9 >= t.at) Destroy(t.object.Get());
        // Also drops entries whose object was destroyed by other means before its time.
        std::erase_if(timedDestroys_, [](const Timed& t) { return !t.object; });
    }
    FlushDestroyed();
    scenes_->EndOfFrame();
    // The scene step may queue further destruction, which is cleared before new components join.
    FlushDestroyed();
    JoinPending();

    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Render();
    inFrame_ = false;
}

void Engine::RunFixedSteps() {
    const float step = Time::fixedDeltaTime;
    if (step <= 0.f) return;
    fixedAccumulator_ += Time::deltaTime;
    // With a maximum delta of 0.25 and a step of 0.1 this allows 3 steps a frame.
    const int maxSteps = int(std::ceil(Time::maximumDeltaTime / step));
    const float frameDelta = Time::deltaTime;
    int steps = 0;
    // A 0.05 frame with a 0.02 step runs two steps and carries about 0.01 over. The small
    // tolerance keeps rounding from pushing a due step into the next frame.
    while (fixedAccumulator_ + 1e-7 >= step && steps < maxSteps) {
        fixedAccumulator_ -= step;
        ++steps;
        Time::inFixedTimeStep = true;
        // Code run inside a step reads the step length as deltaTime; the frame's value is put back
        // after each step.
        Time::deltaTime = step;
        Time::fixedTime += step;
        ForEachLive([](Component& c) {
            if (!(c.skip_ & Component::kNoFixedUpdate)) c.FixedUpdate();
        });
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->PhysicsStep(step);
        routines_.StepFixed();
        Time::inFixedTimeStep = false;
        Time::deltaTime = frameDelta;
    }
    // After a frame that used up its steps, at most one step of backlog is kept, so slow frames
    // cannot pile up ever more work.
    if (steps == maxSteps) fixedAccumulator_ = std::min(fixedAccumulator_, double(step));
}

void Engine::RunStarts() {
    size_t keep = 0;
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i];
        if (c->isDestroyed() || c->started_) continue;
        if (c->awoken_ && c->isActiveAndEnabled()) {
            // Set before the call, so Start cannot run twice for the same component.
            c->started_ = true;
            c->Start();
        } else {
            // Waiting entries are packed to the front in their old order; keep never passes i, so
            // nothing unread is overwritten.
            startQueue_[keep++] = c;  // starts once it is enabled
        }
    }
    startQueue_.resize(keep);
}

// Runs the closing hooks that match what the component went through: OnDisable only after
// OnEnable, OnDestroy only after Awake. The flags are cleared before each hook, so a component
// queued both by itself and with its object gets them once. Routines are stopped last, which
// includes those started by the hooks.
void Engine::Retire(Component& c) {
    if (c.onEnableCalled_) {
        c.onEnableCalled_ = false;
        c.OnDisable();
    }
    if (c.awoken_) {
        c.awoken_ = false;
        c.OnDestroy();
    }
    routines_.StopAll(&c);
}

void Engine::FlushDestroyed() {
    if (!dirty_) return;
    std::vector<GameObject*> roots;
    // Hooks may destroy more objects, so the queues are swapped out and the loop repeats until
    // both stay empty.
    while (!destroyedObjects_.empty() || !destroyedComponents_.empty()) {
        std::vector<GameObject*> objects;
        std::vector<Component*> comps;
        objects.swap(destroyedObjects_);
        comps.swap(destroyedComponents_);
        for (GameObject* go : objects) {
            roots.push_back(go);
            std::vector<GameObject*> tree{go};
            // The list grows while it is walked, which reaches all descendants, parents before
            // their children.
            for (size_t i = 0; i < tree.size(); ++i) {
                for (size_t k = 0; k < tree[i]->components_.size(); ++k) Retire(*tree[i]->components_[k]);
                for (Transform* child : tree[i]->transform()->children()) tree.push_back(child->gameObject());
            }
        }
        for (Component* c : comps) Retire(*c);
    }
    // Selection goes by the destroyed flag, which is not set here: it must already be set on the
    // components of a queued object and its descendants.
    auto gone = [](Component* c) { return c->isDestroyed(); };
    std::erase_if(components_, gone);
    std::erase_if(startQueue_, gone);
    std::erase_if(pending_, gone);
    for (GameObject* go : roots) {
        Transform* parent = go->transform()->parent();
        // A surviving parent must forget the removed child; where the parent is destroyed too, the
        // link is left alone.
        if (parent && !parent->gameObject()->isDestroyed()) {
            std::erase(parent->children_, go->transform());
            go->transform()->parent_ = nullptr;
        }
    }
    for (Scene* scene : scenes_->AllScenes()) scene->RemoveDestroyed();
    dirty_ = false;
}

void Engine::RunFor(float seconds, float dt) {
    // A partial frame counts as a whole one: 1 second at 0.3 runs 4 frames. The small subtraction
    // stops rounding noise from adding an extra frame.
    const int frames = int(std::ceil(seconds / dt - 1e-6));
    RunFrames(frames, dt);
}

void Engine::RunFrames(int frames, float dt) {
    for (int i = 0; i < frames && !quitRequested_; ++i) Frame(dt);
}

namespace {
template <class F>
void Broadcast(SceneManager& scenes, F&& f) {
    // Handles: a receiver may load or unload scenes, freeing later receivers.
    std::vector<Ref<Component>> receivers;
    for (Scene* scene : scenes.AllScenes())
        for (GameObject* root : scene->GetRootGameObjects())
            for (auto* c : root->GetComponentsInChildren<Component>(false)) receivers.emplace_back(c);
    // Looked up again for each call, as an earlier receiver may have disabled or destroyed this
    // one.
    for (const auto& ref : receivers)
        if (Component* c = ref.Get(); c && c->isActiveAndEnabled()) f(*c);
}
}  // namespace

void Engine::SetApplicationFocus(bool hasFocus) {
    focused_ = hasFocus;
    Broadcast(*scenes_, [hasFocus](Component& c) { c.OnApplicationFocus(hasFocus); });
}

void Engine::Quit() {
    if (quitRequested_) return;
    Broadcast(*scenes_, [](Component& c) { c.OnApplicationQuit(); });
    quitRequested_ = true;
}

}  // namespace veka
