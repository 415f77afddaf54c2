#pragma once
#include <vector>

#include "platform/render/ComponentList.h"
#include "platform/render/Gradient.h"
#include "platform/render/Renderer.h"

namespace veka {

/// A polyline through its positions (world space, or the object's space when `useWorldSpace` is false),
/// with a width and a colour from the first point (0) to the last (1).
class LineRenderer : public Renderer {
public:
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    bool useWorldSpace = true;
    bool loop = false;
    Gradient colorGradient;

    int positionCount() const { return int(positions_.size()); }
    void SetPositionCount(int n) { positions_.resize(size_t(n < 0 ? 0 : n), Vector3(0)); }
    void SetPosition(int index, const Vector3& p) {
        if (index >= 0 && size_t(index) < positions_.size()) positions_[size_t(index)] = p;
    }
    Vector3 GetPosition(int index) const {
        return index >= 0 && size_t(index) < positions_.size() ? positions_[size_t(index)] : Vector3(0);
    }
    void SetPositions(const std::vector<Vector3>& ps) { positions_ = ps; }
    const std::vector<Vector3>& positions() const { return positions_; }
    void SetColors(const Color& start, const Color& end) { colorGradient = Gradient(start, end); }
    float WidthAt(float t) const { return startWidth + (endWidth - startWidth) * math::Clamp01(t); }
    /// The i-th point in world space.
    Vector3 WorldPosition(int index) const;

    void OnEnable() override { ComponentList<LineRenderer>::Add(this); }
    void OnDisable() override { ComponentList<LineRenderer>::Remove(this); }
    void OnDestroy() override { ComponentList<LineRenderer>::Remove(this); }
    int listIndex = -1;

private:
    std::vector<Vector3> positions_;
};

}  // namespace veka
