/*
 * Keeps a short history of an object's positions for drawing a ribbon. Sample first drops expired
 * points from the front, then, while emitting, adds a point or moves the newest one.
 */
#include "platform/render/TrailRenderer.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace veka {

TrailRenderer::TrailRenderer() { points_.reserve(kMaxPoints); }

void TrailRenderer::OnEnable() {
    ComponentList<TrailRenderer>::Add(this);
    Clear();
}

void TrailRenderer::Sample(double now) {
    size_t expired = 0;
    while (expired < points_.size() && now - points_[expired].time > double(time)) ++expired;
    if (expired) points_.erase(points_.begin(), points_.begin() + long(expired));
    if (!emitting) return;
    Vector3 p = transform()->position();
    // Once all points have expired, distance is measured from the last recorded position, so an
    // object at rest starts no new trail.
    const Vector3 from = points_.empty() ? lastPosition_ : points_.back().position;
    if ((points_.empty() && !hasLast_) || glm::distance(from, p) >= minVertexDistance) {
        // Drops the oldest point when full, keeping within the reserved buffer.
        if (points_.size() == kMaxPoints) points_.erase(points_.begin());
        points_.push_back({p, now});
        lastPosition_ = p;
        hasLast_ = true;
    } else if (points_.size() >= 2 && p != points_.back().position) {
        // The head follows the object between recorded points.
        points_.back() = {p, now};
        lastPosition_ = p;
    }
}

}  // namespace veka
