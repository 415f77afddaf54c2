/*
 * Ties a component to a slot in the Detour crowd held by its surface, and falls back to plain
 * answers while it has no slot. Enabling it claims a slot, or queues it on the surface when no
 * crowd exists yet; disabling or destroying it gives the slot back. A destination is first snapped
 * to a polygon and held as a pending request, which `SubmitRequest` passes to the crowd.
 * `AfterCrowdUpdate` then reads the simulated position back and decides arrival, so it belongs
 * after the crowd's step. A negative `index_` means no slot, and crowd access is guarded by it.
 */
#include "platform/navigation/NavMeshAgent.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cstring>

#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/internal/NavMeshSurfaceImpl.h"

namespace veka {

namespace {
/// Closer than this to the destination, the walk is over.
constexpr float kArrival = 0.05f;

dtCrowdAgentParams Params(const NavMeshAgent& a, float speed) {
    dtCrowdAgentParams p;
    // Zeroes the fields not set below, so the query filter type is 0 and the user data null.
    std::memset(&p, 0, sizeof(p));
    p.radius = a.radius;
    p.height = a.height;
    p.maxAcceleration = a.acceleration;
    p.maxSpeed = speed;
    // Patrols meet rarely: neighbours and walls within eight radii are enough to steer round.
    p.collisionQueryRange = a.radius * 8.f;
    p.pathOptimizationRange = a.radius * 30.f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    p.obstacleAvoidanceType = 3;
    p.separationWeight = 2.f;
    return p;
}
}  // namespace

void NavMeshAgent::OnEnable() { Join(); }
void NavMeshAgent::OnDisable() { Leave(); }
void NavMeshAgent::OnDestroy() { Leave(); }

void NavMeshAgent::Join() {
    if (index_ >= 0) return;
    NavMeshSurface* surface = surface_ ? surface_.Get() : NavMeshSurface::Find();
    if (!surface) return;
    surface_ = Ref<NavMeshSurface>(surface);
    NavMeshSurface::Impl& m = *surface->impl_;
    if (!m.crowd) {
        // Joining again while still waiting must not queue the agent twice.
        if (std::find(m.waiting.begin(), m.waiting.end(), Ref<NavMeshAgent>(this)) == m.waiting.end())
            m.waiting.emplace_back(this);
        return;
    }
    const Vector3 p = transform()->position();
    const dtCrowdAgentParams params = Params(*this, speed_);
    // The crowd returns -1 when it has no free slot; the agent then stays outside it.
    index_ = m.crowd->addAgent(&p.x, &params);
    if (index_ < 0) return;
    m.agents[size_t(index_)] = Ref<NavMeshAgent>(this);
    arrived_ = false;
    // A destination set while outside the crowd was only remembered, so its polygon is looked up
    // now.
    if (hasDestination_) SetDestination(destination_);
}

// Safe to repeat, as when destruction follows disabling: the slot is freed only while `index_` is
// valid. The destination is kept, so a later `Join` takes it up again.
void NavMeshAgent::Leave() {
    if (!surface_) return;
    NavMeshSurface::Impl& m = *surface_->impl_;
    std::erase(m.waiting, Ref<NavMeshAgent>(this));
    if (index_ >= 0 && m.crowd) {
        m.crowd->removeAgent(index_);
        m.agents[size_t(index_)].Reset();
    }
    index_ = -1;
    requestPending_ = false;
}

void NavMeshAgent::SetSpeed(float value) {
    speed_ = std::max(0.f, value);
    if (index_ < 0 || !surface_) return;
    // While stopped, the crowd gets 0 but `speed_` keeps the real value: setting 3 now stores 3,
    // and resuming sends it.
    const dtCrowdAgentParams params = Params(*this, isStopped_ ? 0.f : speed_);
    surface_->impl_->crowd->updateAgentParameters(index_, &params);
}

void NavMeshAgent::SetIsStopped(bool value) {
    isStopped_ = value;
    SetSpeed(speed_);
}

// False means no request was made, yet the destination is still remembered for the next `Join`.
bool NavMeshAgent::SetDestination(const Vector3& target) {
    destination_ = target;
    hasDestination_ = true;
    arrived_ = false;
    if (index_ < 0 || !surface_) return false;
    NavMeshSurface::Impl& m = *surface_->impl_;
    dtPolyRef ref = 0;
    float nearest[3];
    if (!m.Nearest(&target.x, ref, nearest, 2.f)) return false;
    requestPending_ = true;
    requestPolygon_ = ref;
    requestPoint_ = Vector3(nearest[0], nearest[1], nearest[2]);
    return true;
}

void NavMeshAgent::SubmitRequest() {
    requestPending_ = false;
    if (index_ < 0 || !surface_) return;
    surface_->impl_->crowd->requestMoveTarget(index_, dtPolyRef(requestPolygon_), &requestPoint_.x);
}

bool NavMeshAgent::pathPending() const {
    if (index_ < 0 || !surface_) return false;
    // Until the request is submitted, the crowd's state still describes the previous target.
    if (requestPending_) return true;
    const dtCrowdAgent* a = surface_->impl_->crowd->getAgent(index_);
    return a->targetState == DT_CROWDAGENT_TARGET_REQUESTING || a->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           a->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

bool NavMeshAgent::hasPath() const {
    if (index_ < 0 || !surface_) return false;
    // Arrival resets the crowd's target, so its state alone would no longer show a path.
    return surface_->impl_->crowd->getAgent(index_)->targetState == DT_CROWDAGENT_TARGET_VALID || arrived_;
}

NavMeshPathStatus NavMeshAgent::pathStatus() const {
    if (index_ < 0 || !surface_ || !hasDestination_) return NavMeshPathStatus::PathInvalid;
    if (arrived_) return NavMeshPathStatus::PathComplete;
    const dtCrowdAgent* a = surface_->impl_->crowd->getAgent(index_);
    if (a->targetState == DT_CROWDAGENT_TARGET_FAILED || a->targetState == DT_CROWDAGENT_TARGET_NONE)
        return NavMeshPathStatus::PathInvalid;
    return a->partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
}

// Sums the legs through the known corners. With legs of 3 and 4 and a last corner 5 from the
// target, the result is 12, or 7 if that corner is flagged as the end.
float NavMeshAgent::remainingDistance() const {
    if (arrived_) return 0.f;
    if (index_ < 0 || !surface_ || pathPending()) return kUnknownDistance;
    const dtCrowdAgent* a = surface_->impl_->crowd->getAgent(index_);
    if (a->targetState != DT_CROWDAGENT_TARGET_VALID) return kUnknownDistance;
    float d = 0.f;
    const float* from = a->npos;
    for (int i = 0; i < a->ncorners; ++i) {
        d += dtVdist(from, &a->cornerVerts[i * 3]);
        from = &a->cornerVerts[i * 3];
    }
    // Corners are known a few at a time: the rest of the way counts as a straight line.
    if (a->ncorners == 0 || !(a->cornerFlags[a->ncorners - 1] & DT_STRAIGHTPATH_END)) d += dtVdist(from, a->targetPos);
    return d;
}

Vector3 NavMeshAgent::nextPosition() const {
    if (index_ < 0 || !surface_) return transform()->position();
    const float* p = surface_->impl_->crowd->getAgent(index_)->npos;
    return Vector3(p[0], p[1], p[2]);
}

void NavMeshAgent::AfterCrowdUpdate() {
    if (index_ < 0 || !surface_) return;
    dtCrowd* crowd = surface_->impl_->crowd;
    const dtCrowdAgent* a = crowd->getAgent(index_);
    // Height is ignored, and a partial path never counts as arrival. A stopping distance of 0
    // still leaves a 0.05 tolerance, while 1.5 is used as is.
    if (!arrived_ && !requestPending_ && a->targetState == DT_CROWDAGENT_TARGET_VALID && !a->partial &&
        dtVdist2D(a->npos, a->targetPos) <= std::max(kArrival, stoppingDistance)) {
        arrived_ = true;
        crowd->resetMoveTarget(index_);
    }
    if (updatePosition) transform()->SetPosition(Vector3(a->npos[0], a->npos[1], a->npos[2]));
}

}  // namespace veka
