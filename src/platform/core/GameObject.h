#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace veka {

class Component;
class Transform;
class Scene;

/// An object of a scene: a name, a tag, a layer, an active flag, a transform and components.
class GameObject : public Object {
public:
    ~GameObject() override;

    /// Creates an object in `parent`'s scene, or in the active scene when there is no parent.
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    /// The first active object with this name in the loaded scenes.
    static GameObject* Find(const std::string& name);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);
    bool isDestroyed() const { return destroyed_; }

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    /// Adds a component. Inside a build scope its Awake waits for the end of the scope (so fields can be
    /// set first); otherwise an active object wakes it at once.
    template <class T, class... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }

    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    /// Calls `f` with each live component of type T, in order, without gathering them.
    template <class T, class F> void ForEachComponent(F&& f) const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    /// The hierarchy as objects (the transform has the full interface).
    size_t childCount() const;
    GameObject* child(size_t index) const;
    GameObject* parentObject() const;

private:
    friend class Scene;
    friend class Transform;
    friend class Component;
    friend class Engine;
    friend void Destroy(GameObject*);
    friend void Destroy(Component*);
    GameObject(Scene* scene, std::string name);

    void Attach(std::unique_ptr<Component> component);
    void Wake(Component& c);
    void RefreshActive();
    void MarkDestroyed();

    Scene* scene_;
    Transform* transform_ = nullptr;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    std::vector<std::unique_ptr<Component>> components_;
};

/// Marks an object (with its children) or a component for removal at the end of the frame; every `Ref`
/// to it reads empty at once.
void Destroy(GameObject* object);
void Destroy(Component* component);
/// Destroys after `seconds` of scaled time.
void Destroy(GameObject* object, float seconds);
/// Keeps a root object alive across single scene loads.
void DontDestroyOnLoad(GameObject* object);

}  // namespace veka

#include "platform/core/Component.h"

namespace veka {

template <class T> T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (!c->isDestroyed())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (!c->isDestroyed())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T, class F> void GameObject::ForEachComponent(F&& f) const {
    for (const auto& c : components_)
        if (!c->isDestroyed())
            if (auto* t = dynamic_cast<T*>(c.get())) f(t);
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (size_t i = 0; i < childCount(); ++i)
        if (auto* t = child(i)->template GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    std::vector<const GameObject*> stack{this};
    // Depth first, in sibling order, as the hierarchy reads.
    while (!stack.empty()) {
        const GameObject* go = stack.back();
        stack.pop_back();
        if (go->destroyed_ || (!includeInactive && !go->activeInHierarchy_)) continue;
        for (const auto& c : go->components_)
            if (!c->isDestroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (size_t i = go->childCount(); i-- > 0;) stack.push_back(go->child(i));
    }
    return out;
}

template <class T> T* GameObject::GetComponentInParent() const {
    for (const GameObject* go = this; go; go = go->parentObject())
        if (auto* c = go->GetComponent<T>()) return c;
    return nullptr;
}

}  // namespace veka

#include "platform/core/Transform.h"
