/*
 * Combines the groups over an object in one upward walk that starts at the object itself. Alpha
 * multiplies across the visited groups, while the two flags end the walk at the first group that
 * says no.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"

namespace veka {

namespace {
// Visits the enabled groups from `object` upwards until one ignores its parents; `f` returns false to stop.
template <class F>
void WalkGroups(const GameObject& object, F&& f) {
    for (const GameObject* go = &object; go; go = go->parentObject()) {
        bool stop = false;
        for (const auto& c : go->components()) {
            const auto* g = dynamic_cast<const CanvasGroup*>(c.get());
            if (!g || g->isDestroyed() || !g->enabled()) continue;
            if (!f(*g)) return;
            // Only noted here, so the group that ignores its parents still counts, as do other
            // groups on the same object.
            stop |= g->ignoreParentGroups;
        }
        if (stop) return;
    }
}
}  // namespace

void CanvasGroup::SetAlpha(float value) { alpha_ = value < 0.f ? 0.f : (value > 1.f ? 1.f : value); }

float CanvasGroup::GroupAlpha(const GameObject& object) {
    float a = 1.f;
    WalkGroups(object, [&](const CanvasGroup& g) {
        // Half alpha inside half alpha gives 0.25.
        a *= g.alpha();
        return true;
    });
    return a;
}

bool CanvasGroup::GroupsAllowInteraction(const GameObject& object) {
    bool ok = true;
    // The assignment is also the return value: the first false ends the walk and stays in `ok`.
    WalkGroups(object, [&](const CanvasGroup& g) { return ok = g.interactable; });
    return ok;
}

bool CanvasGroup::GroupsBlockRaycasts(const GameObject& object) {
    bool ok = true;
    WalkGroups(object, [&](const CanvasGroup& g) { return ok = g.blocksRaycasts; });
    return ok;
}

}  // namespace veka
