#include "platform/animation/AnimationEvents.h"

#include <unordered_set>

#include "platform/core/GameObject.h"
#include "platform/services/Log.h"

namespace veka {

namespace {
std::unordered_set<std::string>& Warned() {
    static std::unordered_set<std::string> warned;
    return warned;
}
}  // namespace

// In a function so that registrations made during static initialisation find it ready.
std::unordered_map<std::string, std::vector<std::shared_ptr<const AnimationEvents::Entry>>>& AnimationEvents::Table() {
    static std::unordered_map<std::string, std::vector<std::shared_ptr<const Entry>>> table;
    return table;
}

void AnimationEvents::AddEntry(const std::string& name, Entry entry) {
    auto& list = Table()[name];
    auto shared = std::make_shared<const Entry>(std::move(entry));
    for (auto& e : list)
        if (e->type == shared->type) {
            e = std::move(shared);  // a later registration replaces
            return;
        }
    list.push_back(std::move(shared));
}

int AnimationEvents::Dispatch(GameObject& target, const AnimationEventKey& event) {
    int called = 0;
    auto it = Table().find(event.function);
    if (it != Table().end()) {
        Ref<GameObject> alive(&target);
        // By index: an operation may add components to the object.
        for (size_t i = 0; alive && i < target.components().size(); ++i) {
            Component* c = target.components()[i].get();
            if (c->isDestroyed()) continue;
            // Held while it runs: the operation may register more operations.
            for (size_t k = 0; k < it->second.size(); ++k) {
                std::shared_ptr<const Entry> e = it->second[k];
                if (e->matches(*c)) {
                    e->invoke(*c, event);
                    ++called;
                    break;
                }
            }
        }
    }
    if (called == 0 && Warned().insert(event.function).second)
        Log::Warning("animation event \"" + event.function + "\" has no receiver on \"" + target.name() + "\"");
    return called;
}

bool AnimationEvents::IsRegistered(const std::string& name) { return Table().count(name) > 0; }

void AnimationEvents::Clear() {
    Table().clear();
    Warned().clear();
}

}  // namespace veka
