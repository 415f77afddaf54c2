/*
 * Turns a level file's hit list into components. `Walk` reads and validates the entries in order
 * and hands each one's kind and seconds to a visitor, so `Attach` and `Check` accept exactly the
 * same lists.
 */
#include "targets/HitBehaviours.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/services/ContentFile.h"
#include "targets/AddTimeOnHit.h"
#include "targets/CutOnHit.h"
#include "targets/DieOnHit.h"

namespace veka {

namespace {

enum class Kind { die, addTime, cut };

float Seconds(const ContentNode& entry, const char* key, float most) {
    const float seconds = entry[key].Float();
    // Both ends of the range are allowed: with a limit of 60, the values 0 and 60 pass and 61
    // fails.
    if (seconds < 0.f || seconds > most) entry[key].Fail("seconds from 0 to " + std::to_string(int(most)));
    return seconds;
}

// Each entry with its kind and seconds.
template <class Visit>
void Walk(const ContentNode& list, Visit&& visit) {
    for (const ContentNode& entry : list.Items()) {
        // The keys are tried in this order, so an entry holding both "addTime" and "cut" only adds
        // time.
        if (entry.Has("addTime")) visit(Kind::addTime, Seconds(entry, "addTime", 3600.f));
        else if (entry.Has("cut")) visit(Kind::cut, Seconds(entry, "cut", 60.f));
        else {
            entry.Enum({"die"});  // a text naming a behaviour without settings
            visit(Kind::die, 0.f);
        }
    }
}

}  // namespace

void HitBehaviours::Attach(GameObject& target, const ContentNode& list) {
    Walk(list, [&target](Kind kind, float seconds) {
        switch (kind) {
            case Kind::die: target.AddComponent<DieOnHit>(); break;
            case Kind::addTime: target.AddComponent<AddTimeOnHit>()->seconds = seconds; break;
            case Kind::cut: target.AddComponent<CutOnHit>()->seconds = seconds; break;
        }
    });
}

void HitBehaviours::Check(const ContentNode& list) {
    // The visitor does nothing because the validation happens inside `Walk`.
    Walk(list, [](Kind, float) {});
}

}  // namespace veka
