#pragma once
#include <functional>

#include "platform/core/Math.h"
#include "platform/core/PerEngine.h"

namespace veka {

/// Services a mission reaches that other subsystems provide: the main camera's projection and the
/// popup service's announcement. An absent service skips its step.
struct MissionServices {
    /// The popup service's found-lucky-card announcement; installed by the popup service while it lives.
    static inline PerEngine<std::function<void(int)>> newLuckyCardDisplay;

    /// World point → screen pixels by the main camera; the point itself without a main camera.
    static Vector3 WorldToScreen(const Vector3& p);
};

}  // namespace veka
