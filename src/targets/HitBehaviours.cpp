#include "targets/HitBehaviours.h"

#include "platform/core/GameObject.h"
#include "platform/services/ContentFile.h"
#include "targets/AddTimeOnHit.h"
#include "targets/DieOnHit.h"

namespace veka {

namespace {

// Each entry with its seconds to add, or a negative number for "die".
template <class Visit>
void Walk(const ContentNode& list, Visit&& visit) {
    for (const ContentNode& entry : list.Items()) {
        if (entry.Has("addTime")) {
            const float seconds = entry["addTime"].Float();
            if (seconds < 0.f || seconds > 3600.f) entry["addTime"].Fail("seconds from 0 to 3600");
            visit(entry, seconds);
        } else {
            entry.Enum({"die"});  // a text naming a behaviour without settings
            visit(entry, -1.f);
        }
    }
}

}  // namespace

void HitBehaviours::Attach(GameObject& target, const ContentNode& list) {
    Walk(list, [&target](const ContentNode&, float seconds) {
        if (seconds < 0.f) target.AddComponent<DieOnHit>();
        else target.AddComponent<AddTimeOnHit>()->seconds = seconds;
    });
}

void HitBehaviours::Check(const ContentNode& list) {
    Walk(list, [](const ContentNode&, float) {});
}

}  // namespace veka
