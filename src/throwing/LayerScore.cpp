/*
 * Scores a contact by this object's own layer, firing the area's event and then the general one
 * before it reports.
 */
#include "throwing/LayerScore.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "throwing/HitClassifier.h"

namespace veka {

std::optional<HitReport> LayerScore::OnHit(Transform* other) {
    const ContactArea area = HitClassifier::AreaOf(gameObject()->layer(), true);
    switch (area) {
        case ContactArea::MajorTarget: OnMajorTarget.Invoke(other); break;
        case ContactArea::Target: OnTarget.Invoke(other); break;
        case ContactArea::MinorTarget: OnMinorTarget.Invoke(other); break;
        case ContactArea::Default: OnDefaultTrigger.Invoke(other); break;
    }
    OnTrigger.Invoke(other);
    // The position is read after the events, so a listener that moves the projectile changes the
    // report. Without a projectile, this object's position is used.
    return HitReport{Ref<Component>(this), HitClassifier::ClassOf(area), other ? other->position() : transform()->position()};
}

}  // namespace veka
