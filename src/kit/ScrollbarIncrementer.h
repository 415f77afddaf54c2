#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace veka {

class Button;
class Scrollbar;

/// Steps a scrolled list by whole elements: two controls move the scroll bar by `Step` elements and are
/// switched off at the ends.
class ScrollbarIncrementer : public Component {
public:
    /// The scroll bar (value 0 to 1).
    Ref<Scrollbar> Target;
    /// Goes back toward 0; usable while the value is above 0.
    Ref<Button> rightButton;
    /// Goes on toward 1; usable while the value is below 1.
    Ref<Button> leftButton;
    float nbElement = 0.f;
    float nbElementVisible = 0.f;
    float Step = 1.f;
    /// One element's share of the scroll range, fixed when the component is created.
    float StepSize = 0.f;

    float NbElement() const { return nbElement; }
    void NbElement(float value);
    /// The step size the current counts give (not stored).
    float GetStepSize() const;

    void Awake() override;
    void Update() override;

    void Increment();
    void Decrement();

private:
    bool CanStep() const;
    static void SetInteractable(const Ref<Button>& button, bool value);
};

}  // namespace veka
