#pragma once
#include <vector>

#include "platform/render/ComponentList.h"
#include "platform/render/Gradient.h"
#include "platform/render/Renderer.h"

namespace veka {

/// A ribbon left behind by its moving object: points older than `time` seconds fade out (an object standing
/// still is left with none); width and colour run from the newest point (0) to the oldest (1).
class TrailRenderer : public Renderer {
public:
    TrailRenderer();

    float time = 0.5f;
    float startWidth = 0.2f;
    float endWidth = 0.f;
    float minVertexDistance = 0.05f;
    bool emitting = true;
    Gradient colorGradient;
    /// Most points kept; the buffer is reserved once.
    static constexpr size_t kMaxPoints = 256;

    struct Point {
        Vector3 position;
        double time;
    };
    /// Oldest first.
    const std::vector<Point>& points() const { return points_; }
    int positionCount() const { return int(points_.size()); }
    void Clear() {
        points_.clear();
        hasLast_ = false;
    }
    void SetColors(const Color& start, const Color& end) { colorGradient = Gradient(start, end); }
    float WidthAt(float t) const { return startWidth + (endWidth - startWidth) * math::Clamp01(t); }

    /// Records the object's position at game time `now` and drops expired points (the render system calls it).
    void Sample(double now);

    void OnEnable() override;
    void OnDisable() override { ComponentList<TrailRenderer>::Remove(this); }
    void OnDestroy() override { ComponentList<TrailRenderer>::Remove(this); }
    int listIndex = -1;

private:
    std::vector<Point> points_;
    /// Where the last point was recorded: a trail whose object stands still runs out of points.
    Vector3 lastPosition_{0};
    bool hasLast_ = false;
};

}  // namespace veka
