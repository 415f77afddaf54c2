/*
 * Tells scene objects when a blade's stroke enters and leaves them. Start ties each blade's cut
 * event to DetectCollision and its stop event to Exit, and both cast from the screen position that
 * UpdateTouch stored last. `previous` keeps, for each blade, the collider its stroke is inside,
 * which is how a new entry is told from staying put. SendRayMessage passes the results to the
 * RaycastDetection components.
 */
#include "gestures/SlideSwipe3DGesture.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/services/Log.h"
#include "targets/RaycastDetection.h"

namespace veka {

namespace {
// Where the stroke is taken to leave an object it stops inside: this far along the ray.
constexpr float kExitDistance = 2.f;

std::string PointText(const Vector3& p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")";
}
}  // namespace

Camera* SlideSwipe3DGesture::ProjectionCamera() const {
    return projectionCamera ? projectionCamera.Get() : Camera::main();
}

void SlideSwipe3DGesture::Start() {
    SlideSwipeGesture::Start();
    // One slot per blade, sized once the base Start has run. The blade's index is the id used
    // everywhere below, and the range checks drop ids that have no slot.
    previous.assign(_bladeGesture.size(), Ref<Collider>());
    _currentPosition.assign(_bladeGesture.size(), Vector3(0.f));
    for (size_t i = 0; i < _bladeGesture.size(); ++i) {
        ISlideBlade* blade = _bladeGesture[i].Get();
        if (!blade) continue;
        const int id = int(i);
        Ref<Object> self(this);
        blade->OnCut().AddWiredListener(self, [this, id] { DetectCollision(id); });
        blade->OnStopCut().AddWiredListener(self, [this, id] { Exit(id); });
    }
}

void SlideSwipe3DGesture::UpdateTouch(const Vector3& position, int id) {
    SlideSwipeGesture::UpdateTouch(position, id);
    if (id >= 0 && size_t(id) < _currentPosition.size()) _currentPosition[size_t(id)] = position;
}

// The stroke may already have left through the blade's stop event; its slot is then empty and no
// second message is sent.
void SlideSwipe3DGesture::EndTouch(int id) {
    SlideSwipeGesture::EndTouch(id);
    Exit(id);
}

void SlideSwipe3DGesture::DetectCollision(int id) {
    Camera* camera = ProjectionCamera();
    if (!camera || id < 0 || size_t(id) >= previous.size()) return;
    const Ray ray = camera->ScreenPointToRay(_currentPosition[size_t(id)]);
    RaycastHit hit;
    if (Physics::Raycast(ray, hit, distanceToHit, Physics::DefaultRaycastLayers)) {
        // While the ray stays on the same collider nothing is sent, so an object hears of each
        // entry once.
        if (hit.collider != previous[size_t(id)].Get()) OnEnter(id, hit);
    } else {
        Exit(id);
    }
}

// Passing straight from A to B sends "OnRaycastAnother" to A with B's collider, then
// "OnRaycastEnter" to B. A gets no "OnRaycastExit"; that is sent only when the stroke leaves for
// empty space, the cut stops or the touch ends.
void SlideSwipe3DGesture::OnEnter(int id, const RaycastHit& hit) {
    Log::Trace("ENTER POINT " + PointText(hit.point) + " " + hit.collider->gameObject()->name());
    Ref<Collider>& inside = previous[size_t(id)];
    if (inside) SendRayMessage(*inside->gameObject(), "OnRaycastAnother", hit.point, hit.collider);
    SendRayMessage(*hit.collider->gameObject(), "OnRaycastEnter", hit.point, nullptr);
    inside = Ref<Collider>(hit.collider);
}

// `projectionPosition` is measured along the ray from its origin. Without a camera the screen
// position comes back unchanged.
Vector3 SlideSwipe3DGesture::GetScreenPointToWorld(const Vector3& screenPosition, float projectionPosition) const {
    Camera* camera = ProjectionCamera();
    if (!camera) return screenPosition;
    const Ray ray = camera->ScreenPointToRay(screenPosition);
    return ray.origin + ray.direction * projectionPosition;
}

void SlideSwipe3DGesture::Exit(int id) {
    if (id < 0 || size_t(id) >= _currentPosition.size()) return;
    OnExit(id, GetScreenPointToWorld(_currentPosition[size_t(id)], kExitDistance));
}

void SlideSwipe3DGesture::OnExit(int id, const Vector3& hit) {
    if (id < 0 || size_t(id) >= previous.size()) return;
    Ref<Collider>& inside = previous[size_t(id)];
    // An empty slot, or a collider destroyed meanwhile, gets no message, which makes repeated
    // exits harmless.
    if (inside) {
        Log::Trace("EXIT POINT " + PointText(hit) + " " + inside->gameObject()->name());
        SendRayMessage(*inside->gameObject(), "OnRaycastExit", hit, nullptr);
    }
    inside.Reset();
}

// Disabled relays are skipped and unknown message names do nothing. `another` is used only by
// "OnRaycastAnother", which in turn ignores `point`.
void SlideSwipe3DGesture::SendRayMessage(GameObject& target, std::string_view message, const Vector3& point,
                                         Collider* another) {
    for (const auto& component : target.components()) {
        auto* relay = dynamic_cast<RaycastDetection*>(component.get());
        if (!relay || !relay->enabled()) continue;
        if (message == "OnRaycastEnter") relay->OnRaycastEnter(point);
        else if (message == "OnRaycastExit") relay->OnRaycastExit(point);
        else if (message == "OnRaycastAnother") relay->OnRaycastAnother(another);
    }
}

}  // namespace veka
