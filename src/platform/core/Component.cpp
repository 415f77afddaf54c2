/*
 * Forwards identity queries to the owning game object and timed work to the current engine's
 * routine scheduler. SetEnabled decides when the enable and disable hooks run. Invoke and
 * InvokeRepeating wrap a plain function in a small coroutine, so they follow the same ownership as
 * routines started directly.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/services/Log.h"

namespace veka {

Component::~Component() {
    // Routines are owned by this pointer, so they must end with it; the check covers destruction
    // when no engine is current.
    if (Engine::HasCurrent()) Engine::Current().routines().StopAll(this);
}

Transform* Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(const std::string& t) const { return gameObject_->CompareTag(t); }

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    if (destroyed_) return;
    if (value) {
        if (!gameObject_->activeInHierarchy()) return;
        // While a scene is being built the wake-up is put off to the end of the scope instead of
        // running at once.
        if (Scene::Building()) Scene::WakeAtScopeEnd(gameObject_);
        else gameObject_->Wake(*this);
    } else if (onEnableCalled_) {
        // OnDisable runs only to match an earlier OnEnable, and the flag is cleared first so that
        // the hook cannot run twice for one enable.
        onEnableCalled_ = false;
        OnDisable();
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_->activeInHierarchy();
}

bool Component::isActiveAndAlive() const { return !destroyed_ && gameObject_->activeInHierarchy(); }

RoutineHandle Component::StartRoutine(Routine routine) {
    // The enabled flag is not tested: a disabled component on an active object can still start
    // routines.
    if (!isActiveAndAlive()) {
        Log::Warning("routine not started: object \"" + name() + "\" is inactive");
        return {};
    }
    return Engine::Current().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
    if (handle) Engine::Current().routines().Stop(handle);
    handle = {};
}

void Component::StopAllRoutines() { Engine::Current().routines().StopAll(this); }

bool Component::IsRoutineRunning(RoutineHandle handle) const { return Engine::Current().routines().IsRunning(handle); }

namespace {
Routine InvokeAfter(std::function<void()> action, float seconds) {
    // The action is a by-value parameter, so it lives in the coroutine's frame throughout the
    // wait.
    co_await WaitSeconds(seconds);
    action();
}
Routine InvokeEvery(std::function<void()> action, float delay, float rate) {
    co_await WaitSeconds(delay);
    // Has no exit of its own; it repeats until the routine is stopped.
    for (;;) {
        action();
        co_await WaitSeconds(rate > 0.f ? rate : 0.f);
    }
}
}  // namespace

void Component::Invoke(std::function<void()> action, float seconds) {
    if (!isActiveAndAlive()) return;
    // The final `true` is the flag that CancelInvoke and IsInvoking also pass to pick out these
    // calls.
    Engine::Current().routines().Start(this, InvokeAfter(std::move(action), seconds), true);
}

void Component::InvokeRepeating(std::function<void()> action, float delay, float rate) {
    if (!isActiveAndAlive()) return;
    Engine::Current().routines().Start(this, InvokeEvery(std::move(action), delay, rate), true);
}

void Component::CancelInvoke() { Engine::Current().routines().StopAll(this, true); }

bool Component::IsInvoking() const { return Engine::Current().routines().CountOf(this, true) > 0; }

}  // namespace veka
