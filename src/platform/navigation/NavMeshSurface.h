#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/navigation/NavMeshGeometry.h"

namespace veka {

class NavMeshAgent;

/// How a navigation mesh is built from geometry, and how many agents walk on it.
struct NavMeshBuildSettings {
    float cellSize = 0.15f;
    float cellHeight = 0.1f;
    float agentRadius = 0.4f;
    float agentHeight = 1.8f;
    float agentMaxClimb = 0.3f;
    float agentMaxSlope = 45.f;
    /// How far a simplified edge of the walkable area may stray from the cells it follows (at most
    /// `agentRadius`): the rounded corners round a block become a few straight edges.
    float contourError = 0.3f;
    int maxAgents = 32;
    /// New destinations the crowd starts searching for each frame; more wait their turn, so that a burst
    /// of them is spread over frames.
    int requestsPerFrame = 8;
};

/// The scene's walkable surface: a navigation mesh built from floors and blocks, the agents' crowd moved
/// each frame, and path queries. The first active one in the scene serves the agents.
class NavMeshSurface : public Component {
public:
    NavMeshSurface();
    ~NavMeshSurface() override;

    static NavMeshSurface* Find();

    /// Builds the mesh (replacing any earlier one and dropping its agents); false, with a log line, when the
    /// geometry yields no walkable surface.
    bool Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings = {});
    bool isBuilt() const;
    int polygonCount() const;
    /// The nearest point of the mesh within `range` of `position`.
    bool SamplePosition(const Vector3& position, Vector3& hit, float range) const;
    /// Length of the shortest path from `from` to `to` along the mesh; false when none joins them.
    bool PathLength(const Vector3& from, const Vector3& to, float& length) const;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    friend class NavMeshAgent;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace veka
