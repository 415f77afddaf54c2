/*
 * Moves a scroll bar by whole elements and keeps two buttons usable only where there is still
 * range to move through. Awake stores the step size from the element counts, and Increment and
 * Decrement add or subtract it, then bring the result onto a multiple of it. Update sets both
 * buttons again from the bar's value, so it overrides what the other methods left.
 */
#include "kit/ScrollbarIncrementer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/services/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Scrollbar.h"

namespace veka {

namespace {
constexpr float kSnap = 0.00001f;
// Float sums of steps land a hair short of a multiple (3 × 1/3); a whole step is never rounded away.
constexpr float kMultipleTolerance = 0.0001f;
}  // namespace

void ScrollbarIncrementer::Awake() { StepSize = GetStepSize(); }

// With 10 elements and 4 visible the bar has 6 positions to cross, so a step is 1/6. Equal counts
// give infinity and fewer elements than places a negative size, both of which CanStep refuses.
float ScrollbarIncrementer::GetStepSize() const { return 1.f / (nbElement - nbElementVisible); }

void ScrollbarIncrementer::SetInteractable(const Ref<Button>& button, bool value) {
    if (Button* b = button.Get()) b->SetInteractable(value);
}

void ScrollbarIncrementer::NbElement(float value) {
    nbElement = value;
    if (nbElement == nbElementVisible) {
        SetInteractable(rightButton, false);
        SetInteractable(leftButton, false);
        return;
    }
    const float v = Target ? Target->value() : 0.f;
    if (v > 0.f) SetInteractable(rightButton, true);
    if (v < 1.f) SetInteractable(leftButton, true);
}

bool ScrollbarIncrementer::CanStep() const {
    // Every element visible (or fewer elements than places) leaves no range to step through.
    return std::isfinite(StepSize) && StepSize > 0.f;
}

void ScrollbarIncrementer::Increment() {
    if (!Target) {
        Log::Error("Setup ScrollbarIncrementer first!");
        return;
    }
    if (nbElement != nbElementVisible) SetInteractable(rightButton, true);
    if (!CanStep()) return;
    float v = std::clamp(Target->value() + Step * StepSize, 0.f, 1.f);
    if (std::fabs(1.f - v) < kSnap) v = 1.f;
    // Rounds down to a multiple: with a step of 1/3, a bar dragged to 0.5 goes to 0.833, which is
    // 2.5 steps, and lands on 2/3.
    v = std::min(1.f, std::floor(v / StepSize + kMultipleTolerance) * StepSize);
    Target->SetValue(v);
    if (v == 1.f) SetInteractable(leftButton, false);
}

void ScrollbarIncrementer::Decrement() {
    if (!Target) {
        Log::Error("Setup ScrollbarIncrementer first!");
        return;
    }
    SetInteractable(leftButton, true);
    if (!CanStep()) return;
    float v = std::clamp(Target->value() - Step * StepSize, 0.f, 1.f);
    if (std::fabs(v) < kSnap) v = 0.f;
    // Rounds up, the mirror of Increment: from 0.5 with a step of 1/3, 0.167 is half a step and
    // lands on 1/3.
    v = std::max(0.f, std::ceil(v / StepSize - kMultipleTolerance) * StepSize);
    Target->SetValue(v);
    if (v == 0.f) SetInteractable(rightButton, false);
}

void ScrollbarIncrementer::Update() {
    Scrollbar* bar = Target.Get();
    if (bar && bar->gameObject()->activeInHierarchy()) {
        SetInteractable(rightButton, bar->value() > 0.0001f);
        SetInteractable(leftButton, bar->value() < 0.9999f);
    } else {
        SetInteractable(rightButton, false);
        SetInteractable(leftButton, false);
    }
}

}  // namespace veka
