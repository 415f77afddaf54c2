#pragma once
#include <cstdint>
#include <limits>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/navigation/NavMeshPathStatus.h"

namespace veka {

class NavMeshSurface;

/// Walks its object along the scene's navigation mesh to a destination, steering round the other agents.
class NavMeshAgent : public Component {
public:
    static constexpr float kUnknownDistance = std::numeric_limits<float>::infinity();

    float radius = 0.4f;
    float height = 1.8f;
    float acceleration = 12.f;
    /// How near the destination counts as there.
    float stoppingDistance = 0.f;
    /// The agent moves its object's transform.
    bool updatePosition = true;

    float speed() const { return speed_; }
    void SetSpeed(float value);
    /// False when the point is off the mesh or the agent stands on none. The search for the way starts
    /// when the surface takes the request (a few a frame, in turn): `pathPending` until then.
    bool SetDestination(const Vector3& target);
    Vector3 destination() const { return destination_; }
    /// Along the path; exactly 0 once arrived, infinite while unknown.
    float remainingDistance() const;
    NavMeshPathStatus pathStatus() const;
    bool pathPending() const;
    bool hasPath() const;
    bool isStopped() const { return isStopped_; }
    void SetIsStopped(bool value);
    /// The agent's place on the mesh (where the object is when it follows).
    Vector3 nextPosition() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class NavMeshSurface;
    void Join();
    void Leave();
    /// Called by the surface after its crowd moved.
    void AfterCrowdUpdate();
    /// Hands the waiting destination to the crowd; called by the surface before it moves.
    void SubmitRequest();

    Ref<NavMeshSurface> surface_;
    int index_ = -1;
    float speed_ = 3.5f;
    Vector3 destination_{0, 0, 0};
    bool hasDestination_ = false;
    bool arrived_ = false;
    bool isStopped_ = false;
    /// A destination found on the mesh, waiting for the surface to hand it to the crowd.
    bool requestPending_ = false;
    uint64_t requestPolygon_ = 0;
    Vector3 requestPoint_{0, 0, 0};
};

}  // namespace veka
