/*
 * Shows a clamped value through both an image fill and an animation state, and replays that state
 * after a delay. Each change cancels the pending replay before starting its own.
 */
#include "mission/JaugeManager.h"

#include <algorithm>

#include "platform/animation/Animator.h"
#include "platform/ui/Image.h"

namespace veka {

void JaugeManager::SetValue(float p) {
    // Without this, the replay of an earlier value could cut in before the new delay has passed.
    StopRoutine(_restore);
    _current_percent = std::clamp(p, 0.f, 1.f);
    if (filledImage) filledImage->SetFillAmount(_current_percent);
    if (animator) {
        animator->SetTrigger("Stop");
        animator->Play("Jauge_filled", 0, _current_percent);
        animator->SetFloat("JaugeFilled", _current_percent);
    }
    if (isActiveAndAlive()) _restore = StartRoutine(Restore());
}

// Starts from the displayed fill, not the last value set; 0.8 plus 0.5 clamps to 1.
void JaugeManager::AddValue(float p) { SetValue(std::clamp(GetValue() + p, 0.f, 1.f)); }
void JaugeManager::SubValue(float p) { SetValue(std::clamp(GetValue() - p, 0.f, 1.f)); }

float JaugeManager::GetValue() const { return filledImage ? filledImage->fillAmount() : _current_percent; }

bool JaugeManager::ShieldOn() const { return shieldImage && shieldImage->enabled(); }

void JaugeManager::ActiveShield() {
    if (!shieldImage || shieldImage->enabled()) return;
    StopRoutine(_restore);
    shieldImage->SetEnabled(true);
    if (animator) {
        animator->Play("Jauge_shield", 1, 0.f);
        animator->Play("Jauge_filled", 0, GetValue());
    }
}

void JaugeManager::UnactiveShield() {
    // Also guarantees that the shield image exists, so it is used below without a test.
    if (!ShieldOn()) return;
    StopRoutine(_restore);
    shieldImage->SetEnabled(false);
    if (animator) animator->SetTrigger("StopShield");
}

Routine JaugeManager::Restore() {
    co_await WaitSeconds(secondBeforeRestoreJauge);
    if (animator) animator->Play("Jauge_filled", 0, _current_percent);
}

}  // namespace veka
