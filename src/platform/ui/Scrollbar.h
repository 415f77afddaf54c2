#pragma once
#include "platform/events/Event.h"
#include "platform/ui/Selectable.h"

namespace veka {

class RectTransform;

/// A bar whose handle shows a position `value` (0..1) along it; the handle spans `size` of the bar.
class Scrollbar : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Direction direction = Direction::LeftToRight;
    /// The handle, placed by its anchors inside the bar.
    Ref<RectTransform> handleRect;
    Event<float> onValueChanged;

    float value() const { return value_; }
    /// Clamped to 0..1 (and snapped to the steps); raises `onValueChanged` when it changes.
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float size() const { return size_; }
    void SetSize(float s);
    /// 0 for a continuous bar, otherwise the number of positions.
    int numberOfSteps() const { return numberOfSteps_; }
    void SetNumberOfSteps(int steps);

    void OnPointerDown(const PointerEventData&) override;
    void OnDrag(const PointerEventData&) override;
    void Start() override;

private:
    void Set(float v, bool notify);
    void UpdateHandle();
    void SetFromScreen(Vector2 point);
    float value_ = 0.f;
    float size_ = 0.2f;
    int numberOfSteps_ = 0;
};

}  // namespace veka
