#pragma once
#include "mission/HitReport.h"

namespace veka {

/// The area a contact falls in, by the layer of the struck collider.
enum class ContactArea { MajorTarget, Target, MinorTarget, Default };

/// How the hit layers classify a contact: "MajorTarget" and "Target" areas count only while their target can
/// still score (a dead target's are default contacts), "MinorTarget" areas always, any other layer is a
/// default contact.
class HitClassifier {
public:
    static ContactArea AreaOf(int layer, bool scorable);
    /// Major and normal areas are good hits, minor areas minor misses, the rest misses.
    static HitClass ClassOf(ContactArea area);
    static HitClass Classify(int layer, bool scorable) { return ClassOf(AreaOf(layer, scorable)); }
};

}  // namespace veka
