/*
 * Carries objects and components through waking, activation and destruction. Attach takes
 * ownership of a component, registers it with the engine and wakes it if the object is active;
 * RefreshActive does the same waking, or the disabling, down a hierarchy when its active state
 * changes. Destroy only marks and queues: handles read empty at once, while OnDisable, OnDestroy
 * and the freeing wait for the engine's flush. Flags on each component keep the hooks paired, and
 * they change before the hook runs, so a hook that calls back in sees the new state.
 */
#include "platform/core/GameObject.h"

#include <algorithm>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"

namespace veka {

GameObject::GameObject(Scene* scene, std::string name) : scene_(scene), name_(std::move(name)) {
    auto t = std::make_unique<Transform>();
    // Set before Attach, which may already run hooks on the transform.
    transform_ = t.get();
    Attach(std::move(t));
}

GameObject::~GameObject() {
    // Components go first, while the object they point to still exists.
    components_.clear();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    Scene* scene = parent ? parent->gameObject()->scene() : Engine::Current().scenes().CreationScene();
    return scene->CreateGameObject(std::move(name), parent);
}

// Scans the objects of the scenes one by one, so the cost grows with their number; inactive
// objects are not found.
GameObject* GameObject::Find(const std::string& name) {
    for (Scene* scene : Engine::Current().scenes().AllScenes())
        for (const auto& go : scene->objects_)
            if (!go->destroyed_ && go->activeInHierarchy_ && go->name_ == name) return go.get();
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    for (Scene* scene : Engine::Current().scenes().AllScenes())
        for (const auto& go : scene->objects_)
            if (!go->destroyed_ && go->activeInHierarchy_ && go->tag_ == tag) out.push_back(go.get());
    return out;
}

size_t GameObject::childCount() const { return transform_->children().size(); }
// The index is not checked and must be below childCount().
GameObject* GameObject::child(size_t index) const { return transform_->children()[index]->gameObject(); }
GameObject* GameObject::parentObject() const {
    Transform* p = transform_->parent();
    return p ? p->gameObject() : nullptr;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    // The reference outlives the move below, because the component itself stays in place on the
    // heap.
    Component& c = *component;
    c.gameObject_ = this;
    components_.push_back(std::move(component));
    if (destroyed_) {  // goes with its object, without waking
        c.destroyed_ = true;
        c.ReleaseHandle();
        return;
    }
    // Inactive objects register their components too; these wait in the start queue until they are
    // awake and enabled.
    if (Engine::HasCurrent()) Engine::Current().Join(&c);
    if (!Scene::Building() && activeInHierarchy_) Wake(c);
}

// Can be called repeatedly: Awake runs once, and OnEnable once until the next OnDisable.
void GameObject::Wake(Component& c) {
    if (c.destroyed_) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
    }
    // Tested afresh, because Awake may have destroyed or disabled the component or deactivated its
    // object.
    if (!c.destroyed_ && c.enabled_ && activeInHierarchy_ && !c.onEnableCalled_) {
        c.onEnableCalled_ = true;
        c.OnEnable();
    }
}

void GameObject::SetActive(bool value) {
    // A destroyed object keeps its state, so no hook wakes it again.
    if (activeSelf_ == value || destroyed_) return;
    activeSelf_ = value;
    RefreshActive();
}

void GameObject::RefreshActive() {
    const Transform* p = transform_->parent();
    // A child switched on under an inactive parent gives true and false, so it stays inactive
    // until the parent's refresh reaches it.
    const bool now = activeSelf_ && (!p || p->gameObject()->activeInHierarchy_);
    // Descendants depend on this object only through this flag, so no change here means none
    // below.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Both loops go by index, since a hook may add components and reallocate the list.
    if (now) {
        if (Scene::Building()) Scene::WakeAtScopeEnd(this);
        else
            for (size_t i = 0; i < components_.size(); ++i) Wake(*components_[i]);
    } else {
        auto& routines = Engine::Current().routines();
        for (size_t i = 0; i < components_.size(); ++i) {
            Component& c = *components_[i];
            if (c.onEnableCalled_) {
                c.onEnableCalled_ = false;
                c.OnDisable();
                if (activeInHierarchy_) return;  // the hook activated it again, and that call woke the rest
            }
            // Applies even to a component that was not enabled, as it may still have routines
            // running.
            routines.StopAll(&c);
        }
    }
    // A copy, since a hook may reparent children while we walk them; on the stack for the usual few, so
    // that showing and hiding objects during play allocates nothing.
    const auto& children = transform_->children();
    constexpr size_t kOnStack = 32;
    Transform* onStack[kOnStack];
    std::vector<Transform*> many;
    Transform** kids = onStack;
    const size_t count = children.size();
    if (count > kOnStack) {
        many.assign(children.begin(), children.end());
        kids = many.data();
    } else {
        std::copy(children.begin(), children.end(), onStack);
    }
    // Each child works out its own state, so one that was switched off itself stays off when the
    // parent comes back.
    for (size_t i = 0; i < count; ++i) kids[i]->gameObject()->RefreshActive();
}

void GameObject::MarkDestroyed() {
    // An object already marked has marked its subtree too, so the walk can stop here.
    if (destroyed_) return;
    destroyed_ = true;
    ReleaseHandle();
    for (auto& c : components_) {
        c->destroyed_ = true;
        c->ReleaseHandle();
    }
    for (Transform* child : transform_->children()) child->gameObject()->MarkDestroyed();
}

void Destroy(GameObject* object) {
    if (!object || object->destroyed_) return;
    object->MarkDestroyed();
    // Only the top object is queued; FlushDestroyed finds the children through the transforms.
    Engine::Current().QueueDestroy(object);
}

void Destroy(Component* component) {
    if (!component || component->destroyed_) return;
    if (component == component->gameObject()->transform()) {
        Destroy(component->gameObject());  // a transform goes only with its object
        return;
    }
    component->destroyed_ = true;
    component->ReleaseHandle();
    Engine::Current().QueueDestroy(component);
}

void Destroy(GameObject* object, float seconds) {
    if (!object) return;
    // Zero or negative delays destroy now, without a timer entry.
    if (seconds <= 0.f) Destroy(object);
    else Engine::Current().DestroyLater(object, seconds);
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object || object->isDestroyed()) return;
    Transform* root = object->transform()->root();
    // Hands over the root, so a call on a child concerns the whole hierarchy it belongs to.
    Engine::Current().scenes().DontDestroyOnLoadScene().Adopt(root->gameObject());
}

}  // namespace veka
