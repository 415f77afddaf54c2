#include "platform/render/TrailRenderer.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace veka {

TrailRenderer::TrailRenderer() { points_.reserve(kMaxPoints); }

void TrailRenderer::OnEnable() {
    ComponentList<TrailRenderer>::Add(this);
    points_.clear();
}

void TrailRenderer::Sample(double now) {
    size_t expired = 0;
    while (expired < points_.size() && now - points_[expired].time > double(time)) ++expired;
    if (expired) points_.erase(points_.begin(), points_.begin() + long(expired));
    if (!emitting) return;
    Vector3 p = transform()->position();
    if (points_.empty() || glm::distance(points_.back().position, p) >= minVertexDistance) {
        if (points_.size() == kMaxPoints) points_.erase(points_.begin());
        points_.push_back({p, now});
    } else {
        // The head follows the object between recorded points.
        if (points_.size() >= 2) points_.back() = {p, now};
    }
}

}  // namespace veka
