#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/routines/Routine.h"

namespace veka {

class GameObject;
class Transform;
class Collider;
class Collider2D;

/// A piece of behaviour or data on a game object, with the engine's lifecycle hooks:
/// Awake → OnEnable → Start → (FixedUpdate, Update, LateUpdate)* → OnDisable → OnDestroy.
class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;
    /// Active in its hierarchy and not destroyed: what a routine needs to keep running.
    bool isActiveAndAlive() const;
    bool isDestroyed() const { return destroyed_; }

    // Resolved where they are used, which includes platform/core/GameObject.h.
    template <class T, class G = GameObject> T* GetComponent() const { return Owner<G>()->template GetComponent<T>(); }
    template <class T, class G = GameObject> T* GetComponentInChildren(bool includeInactive = false) const {
        return Owner<G>()->template GetComponentInChildren<T>(includeInactive);
    }
    template <class T, class G = GameObject> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        return Owner<G>()->template GetComponentsInChildren<T>(includeInactive);
    }
    template <class T, class G = GameObject> T* GetComponentInParent() const {
        return Owner<G>()->template GetComponentInParent<T>();
    }

    /// Runs the routine to its first wait; it belongs to this component and stops when its object is
    /// deactivated or destroyed. Starting on an inactive object does nothing (and logs).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle handle) const;
    /// Calls `action` after `seconds` of scaled time.
    void Invoke(std::function<void()> action, float seconds);
    /// Calls `action` after `delay`, then every `rate` seconds.
    void InvokeRepeating(std::function<void()> action, float delay, float rate);
    void CancelInvoke();
    bool IsInvoking() const;

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() { skip_ |= kNoFixedUpdate; }
    virtual void Update() { skip_ |= kNoUpdate; }
    virtual void LateUpdate() { skip_ |= kNoLateUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    /// A component overriding `OnTriggerEnter` or `OnTriggerExit` says so here: trigger pairs between
    /// objects where nothing listens are never tested, which keeps overlapping trigger zones free.
    virtual bool ListensToTriggers() const { return false; }
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}

protected:
    Component() = default;
    template <class G> const G* Owner() const { return static_cast<const G*>(gameObject_); }
    /// For data-only components (transforms, colliders…): never called per frame.
    void DisableFrameHooks() { skip_ = kNoUpdate | kNoLateUpdate | kNoFixedUpdate; }

private:
    friend class GameObject;
    friend class Scene;
    friend class Engine;
    friend void Destroy(GameObject*);
    friend void Destroy(Component*);
    enum : uint8_t { kNoUpdate = 1, kNoLateUpdate = 2, kNoFixedUpdate = 4 };

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool onEnableCalled_ = false;  // between OnEnable and OnDisable
    bool started_ = false;
    bool destroyed_ = false;
    bool joined_ = false;
    uint8_t skip_ = 0;
};

}  // namespace veka
