/*
 * Owns a scene's game objects in one flat list, whose order is also the sibling order of the
 * roots; parent links live in the transforms. Objects made inside a build scope are queued and
 * woken when the outermost scope closes. Destruction takes two steps: objects are marked first and
 * `RemoveDestroyed` frees them later, so listing and indexing roots skip the marked ones.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/services/Log.h"

namespace veka {

namespace {
int g_buildDepth = 0;
std::vector<Ref<GameObject>> g_built;
}  // namespace

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() { DestroyAll(); }

GameObject* Scene::CreateGameObject(std::string name, Transform* parent) {
    auto go = std::unique_ptr<GameObject>(new GameObject(this, std::move(name)));
    GameObject* raw = go.get();
    objects_.push_back(std::move(go));
    if (parent) raw->transform()->SetParent(parent, false);
    if (!loaded_) Destroy(raw);  // spawned while the scene goes away (from an OnDestroy): it goes too
    if (g_buildDepth > 0) g_built.emplace_back(raw);
    return raw;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& go : objects_)
        if (!go->isDestroyed() && !go->transform()->parent()) roots.push_back(go.get());
    return roots;
}

void Scene::Adopt(GameObject* root) {
    // The list grows while it is walked, so parents come before their children: a root with
    // children a and b, where a has child c, gives root, a, b, c.
    std::vector<GameObject*> moving{root};
    for (size_t i = 0; i < moving.size(); ++i)
        for (Transform* c : moving[i]->transform()->children()) moving.push_back(c->gameObject());
    for (GameObject* go : moving) {
        Scene* from = go->scene_;
        if (from == this) continue;
        auto it = std::find_if(from->objects_.begin(), from->objects_.end(),
                               [go](const auto& p) { return p.get() == go; });
        if (it == from->objects_.end()) continue;
        // Ownership moves out before the erase, which then drops an empty pointer instead of
        // deleting the object.
        objects_.push_back(std::move(*it));
        from->objects_.erase(it);
        go->scene_ = this;
    }
}

int Scene::RootIndexOf(const GameObject* root) const {
    int index = 0;
    for (const auto& go : objects_) {
        if (go->transform()->parent() || go->isDestroyed()) continue;
        if (go.get() == root) return index;
        ++index;
    }
    return -1;
}

// The index counts living roots after `root` has been taken out: with roots A, B, C, moving A to 1
// leaves B, C and inserts before C, giving B, A, C. An index past the last root puts it at the
// end.
void Scene::SetRootIndex(GameObject* root, int index) {
    auto it = std::find_if(objects_.begin(), objects_.end(), [root](const auto& p) { return p.get() == root; });
    if (it == objects_.end()) return;
    auto owned = std::move(*it);
    objects_.erase(it);
    // Insert before the index-th root.
    int seen = 0;
    auto pos = objects_.begin();
    for (; pos != objects_.end(); ++pos) {
        if ((*pos)->transform()->parent() || (*pos)->isDestroyed()) continue;
        if (seen++ == index) break;
    }
    objects_.insert(pos, std::move(owned));
}

void Scene::DestroyAll() {
    // Cleared first, so that `CreateGameObject` marks whatever is spawned during the teardown as
    // destroyed too.
    loaded_ = false;
    if (objects_.empty()) return;
    for (GameObject* root : GetRootGameObjects()) Destroy(root);
    if (Engine::HasCurrent()) Engine::Current().FlushDestroyed();
    objects_.clear();
}

void Scene::RemoveDestroyed() {
    for (auto& go : objects_) {
        if (go->isDestroyed()) continue;
        std::erase_if(go->components_, [](const auto& c) { return c->isDestroyed(); });
    }
    std::erase_if(objects_, [](const auto& go) { return go->isDestroyed(); });
}

Scene::BuildScope::BuildScope() { ++g_buildDepth; }

Scene::BuildScope::~BuildScope() {
    if (--g_buildDepth > 0) return;
    // Wake in creation order. Taken out first: an Awake may open a scope of its own, which wakes only
    // what it built.
    std::vector<Ref<GameObject>> built;
    built.swap(g_built);
    // Indexes, not iterators, for the components below: a hook may add one, and the size is read
    // again each round. An object destroyed by an earlier hook reads as empty through its `Ref`
    // and is skipped.
    for (size_t i = 0; i < built.size(); ++i) {
        GameObject* go = built[i].Get();
        if (!go || !go->activeInHierarchy()) continue;
        for (size_t c = 0; c < go->components_.size(); ++c) {
            // A scope ends in a destructor: a hook that throws is logged and the others still wake.
            try {
                go->Wake(*go->components_[c]);
            } catch (const std::exception& e) {
                Log::Error("\"" + go->name() + "\" failed to wake: " + e.what());
            }
        }
    }
}

bool Scene::Building() { return g_buildDepth > 0; }

void Scene::WakeAtScopeEnd(GameObject* object) { g_built.emplace_back(object); }

}  // namespace veka
