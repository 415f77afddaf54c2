#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace veka {

class ProjectileManager;

/// A scene-sized load for the throwing systems, shared by the benchmark and the allocation test: 200 colliders
/// on the hit layers (boxes, spheres, capsules with scorers) spread over a 40 × 20 × 60 volume, and 64
/// shurikens kept in flight through it. Each pool slot has its own path, at one of the colliders; a weapon
/// that has stopped is thrown again along it, so the same contacts repeat from cycle to cycle.
class ThrowingStressScene {
public:
    static constexpr int kColliders = 200;
    static constexpr int kWeapons = 64;

    /// Builds into the active scene of the current engine (a camera, the colliders, the launcher).
    void Build(uint32_t seed);
    /// Throws again every weapon that has stopped; call once a frame. Returns how many.
    int Relaunch();
    int inFlight() const;
    ProjectileManager* launcher() const { return launcher_; }

private:
    ProjectileManager* launcher_ = nullptr;
    std::vector<Vector3> starts_;
    std::vector<Vector3> aims_;
};

}  // namespace veka
