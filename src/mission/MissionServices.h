#pragma once
#include <functional>

#include "platform/core/Math.h"

namespace veka {

/// Services a mission reaches that other subsystems provide (main camera, popup service). Each hook is optional: an absent one skips the step, as an absent service would.
struct MissionServices {
    /// World point → screen pixels by the main camera.
    static inline std::function<Vector3(const Vector3&)> worldToScreen;
    /// The popup service's found-lucky-card announcement.
    static inline std::function<void(int)> newLuckyCardDisplay;

    static Vector3 WorldToScreen(const Vector3& p) { return worldToScreen ? worldToScreen(p) : p; }
    static void Reset() {
        worldToScreen = nullptr;
        newLuckyCardDisplay = nullptr;
    }
};

}  // namespace veka
