/*
 * Keeps the pool of targets still in play. It is filled at play start from the active ones and
 * given to the bow for its powers. Each reported death shortens it, and emptying it wins the game.
 */
#include "levels/cascade/CascadeManager.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "targets/Target.h"

namespace veka {

void CascadeManager::Awake() {
    if (instance_.value() && instance_.value().Get() != this) {
        Destroy(gameObject());
        // The duplicate leaves before the base Awake runs.
        return;
    }
    instance_ = Ref<CascadeManager>(this);
    GameplayManager::Awake();
}

void CascadeManager::OnDestroy() {
    if (instance_.value().Get() == this) instance_.value().Reset();
    GameplayManager::OnDestroy();
}

void CascadeManager::Start() {
    GameplayManager::Start();
    bow.OfferPowers();
}

void CascadeManager::PlayGameInit() {
    GameplayManager::PlayGameInit();
    _poolTargets.clear();
    for (const Ref<Component>& c : targets) {
        auto* t = dynamic_cast<Target*>(c.Get());
        // An inactive target, such as the jar the mode puts away, is not needed for the win.
        if (!t || !t->gameObject()->activeInHierarchy()) continue;
        t->Appear();
        _poolTargets.emplace_back(t);
    }
    bow.InitPowers(_poolTargets);
}

void CascadeManager::UnavailableTarget(Target* target) {
    auto it = std::find_if(_poolTargets.begin(), _poolTargets.end(),
                           [target](const Ref<Target>& t) { return t.Get() == target; });
    if (!target || it == _poolTargets.end()) return;
    _poolTargets.erase(it);
    bow.RemoveFromVolley(*target);
    if (_poolTargets.empty()) EndGame(EndingType::WIN);
}

}  // namespace veka
