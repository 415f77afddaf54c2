#pragma once
#include <string_view>
#include <vector>

#include "gestures/SlideSwipeGesture.h"
#include "mission/Ryoko3DWeakness.h"
#include "platform/core/Ref.h"
#include "platform/physics/RaycastHit.h"

namespace veka {

class Camera;
class Collider;
class GameObject;

/// The sword slide over 3D objects: while a blade cuts, a ray from the camera through its touch tells the
/// objects under the stroke where it entered and left them ("OnRaycastEnter", "OnRaycastExit") and when it
/// passed straight onto another ("OnRaycastAnother").
class SlideSwipe3DGesture : public SlideSwipeGesture, public Ryoko3DWeakness::SlideReach {
public:
    Ref<Camera> projectionCamera;
    /// Length of the slicing ray, world units.
    float distanceToHit = 10.f;
    /// The object each blade's stroke is inside now.
    std::vector<Ref<Collider>> previous;
    std::vector<Vector3> _currentPosition;

    void Start() override;
    void EndTouch(int id) override;
    void UpdateTouch(const Vector3& position, int id) override;

    void DetectCollision(int id);
    void OnEnter(int id, const RaycastHit& hit);
    void OnExit(int id, const Vector3& hit);
    Vector3 GetScreenPointToWorld(const Vector3& screenPosition, float projectionPosition) const;
    void SetDistanceToHit(float distance) override { distanceToHit = distance; }

    /// Delivers a ray message to the relays of `target`; objects without one ignore it.
    static void SendRayMessage(GameObject& target, std::string_view message, const Vector3& point, Collider* another);

private:
    Camera* ProjectionCamera() const;
    void Exit(int id);
};

}  // namespace veka
