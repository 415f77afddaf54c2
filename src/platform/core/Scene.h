#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace veka {

/// A loaded scene: owns its game objects.
class Scene : public Object {
public:
    Scene(std::string name, int buildIndex);
    ~Scene() override;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return loaded_; }

    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    /// The objects without a parent, in sibling order.
    std::vector<GameObject*> GetRootGameObjects() const;
    size_t objectCount() const { return objects_.size(); }

    /// Moves `root` and its descendants into this scene.
    void Adopt(GameObject* root);
    int RootIndexOf(const GameObject* root) const;
    void SetRootIndex(GameObject* root, int index);

    /// Destroys every object now (the scene is going away).
    void DestroyAll();
    /// Frees the objects marked as destroyed.
    void RemoveDestroyed();

    /// While a build scope is open, components added to objects wait for its end to wake, so that a
    /// builder can set their fields and wire them first. Scopes nest.
    class BuildScope {
    public:
        BuildScope();
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;
    };
    static bool Building();

private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;
    /// An object activated (or a component enabled) inside a build scope wakes at its end.
    static void WakeAtScopeEnd(GameObject* object);
    std::string name_;
    int buildIndex_;
    bool loaded_ = true;
    std::vector<std::unique_ptr<GameObject>> objects_;
};

}  // namespace veka
