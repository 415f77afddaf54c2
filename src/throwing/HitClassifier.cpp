/*
 * Maps a collider's layer to a contact area, and the area to a hit class, as two steps that can be
 * used apart.
 */
#include "throwing/HitClassifier.h"

#include "platform/physics/LayerMask.h"

namespace veka {

ContactArea HitClassifier::AreaOf(int layer, bool scorable) {
    // With scorable false, a MajorTarget layer fails this test and both after it, and so ends as
    // Default.
    if (scorable && layer == LayerMask::NameToLayer("MajorTarget")) return ContactArea::MajorTarget;
    if (scorable && layer == LayerMask::NameToLayer("Target")) return ContactArea::Target;
    if (layer == LayerMask::NameToLayer("MinorTarget")) return ContactArea::MinorTarget;
    return ContactArea::Default;
}

HitClass HitClassifier::ClassOf(ContactArea area) {
    switch (area) {
        case ContactArea::MajorTarget:
        case ContactArea::Target: return HitClass::MAJOR;
        case ContactArea::MinorTarget: return HitClass::MINOR;
        case ContactArea::Default: break;
    }
    return HitClass::DEFAULT;
}

}  // namespace veka
