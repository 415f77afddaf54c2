/*
 * Keeps a gauge's value in 0..1 and shows it through an image fill and an animator. SetValue also
 * starts a wait, held in `_restoreAt` and `_restoreFrom`, after which Update plays the value
 * again; switching the shield or disabling the component cancels it.
 */
#include "mission/JaugeManager.h"

#include <algorithm>

#include "platform/animation/Animator.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"

namespace veka {

void JaugeManager::SetValue(float p) {
    _restoreFrom = -1;
    _current_percent = std::clamp(p, 0.f, 1.f);
    if (filledImage) filledImage->SetFillAmount(_current_percent);
    if (animator) {
        animator->SetTrigger("Stop");
        animator->Play("Jauge_filled", 0, _current_percent);
        animator->SetFloat("JaugeFilled", _current_percent);
    }
    if (isActiveAndAlive()) RestoreAfterDelay();
}

// Starts from the fill on show, not the last value set; 0.9 plus 0.3 stops at 1.
void JaugeManager::AddValue(float p) { SetValue(std::clamp(GetValue() + p, 0.f, 1.f)); }
void JaugeManager::SubValue(float p) { SetValue(std::clamp(GetValue() - p, 0.f, 1.f)); }

float JaugeManager::GetValue() const { return filledImage ? filledImage->fillAmount() : _current_percent; }

bool JaugeManager::ShieldOn() const { return shieldImage && shieldImage->enabled(); }

void JaugeManager::ActiveShield() {
    // A shield already on returns early, so its animation doesn't restart.
    if (!shieldImage || shieldImage->enabled()) return;
    _restoreFrom = -1;
    shieldImage->SetEnabled(true);
    if (animator) {
        animator->Play("Jauge_shield", 1, 0.f);
        animator->Play("Jauge_filled", 0, GetValue());
    }
}

void JaugeManager::UnactiveShield() {
    if (!ShieldOn()) return;
    _restoreFrom = -1;
    shieldImage->SetEnabled(false);
    if (animator) animator->SetTrigger("StopShield");
}

void JaugeManager::RestoreAfterDelay() {
    _restoreAt = Time::time + double(secondBeforeRestoreJauge);
    _restoreFrom = Time::frameCount;
}

void JaugeManager::Update() {
    // The frame test delays the restore to a later frame even with a wait of 0; the tiny margin
    // absorbs rounding in the time sum.
    if (_restoreFrom < 0 || Time::frameCount <= _restoreFrom || Time::time + 1e-9 < _restoreAt) return;
    _restoreFrom = -1;
    if (animator) animator->Play("Jauge_filled", 0, _current_percent);
}

void JaugeManager::OnDisable() { _restoreFrom = -1; }

}  // namespace veka
