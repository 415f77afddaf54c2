#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace veka {

/// How a contact counts: on a "MajorTarget" collider, on a "MinorTarget" collider, or anywhere else.
enum class HitClass : int32_t { DEFAULT = 0, MINOR = 1, MAJOR = 2 };

/// One hit as it travels from a projectile or blade through its target to the mission controller.
struct HitReport {
    /// The target hit, or none (a contact with scenery or empty space).
    Ref<Component> target;
    HitClass hitClass = HitClass::DEFAULT;
    /// World point of the contact.
    Vector3 point{0, 0, 0};
};

}  // namespace veka
