#pragma once
#include <vector>

#include "gestures/ISlideBlade.h"
#include "platform/core/Component.h"
#include "platform/core/InterfaceRef.h"
#include "platform/core/Math.h"

namespace veka {

/// The sword slide: drives one blade per touch from the raw touch list. A touch beginning or ending affects
/// every stroke of the frame; moving touches update their blades, and so do touches held still. With a mouse alone and two strokes allowed, the second blade mirrors the first
/// across the screen's vertical middle.
class SlideSwipeGesture : public Component {
public:
    /// Simultaneous strokes (blades in use).
    int maxSwipe = 1;
    /// The blades, in touch order.
    std::vector<InterfaceRef<ISlideBlade>> _bladeGesture;
    /// A lone mouse pointer drives the spare blades as mirror images of its own.
    bool mirrorMouse = true;
    /// A finger still for this long (real seconds) updates its blade, which then stops cutting; shorter
    /// pauses are frames without input and change nothing.
    float stillSeconds = 0.08f;

    int MaxSwipe() const { return maxSwipe; }
    void MaxSwipe(int value);

    void Start() override;
    void Update() override;

    virtual void StartTouch(const Vector3& position, int id);
    virtual void EndTouch(int id);
    virtual void UpdateTouch(const Vector3& position, int id);

protected:
    ISlideBlade* BladeAt(int id) const;
    void ApplyBlades();

private:
    float _stillFor = 0.f;
    /// How many strokes this frame's touches drive, and where stroke `i` stands.
    int StrokeCount() const;
    Vector3 StrokePosition(int i) const;
};

}  // namespace veka
