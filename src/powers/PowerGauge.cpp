/*
 * Mirrors a power's state onto a fill image and a button by listening to the power's events, and
 * sends clicks and key presses back to the power's Play. Start copies the current state before
 * subscribing, because events raised earlier are not replayed.
 */
#include "powers/PowerGauge.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "powers/SpecialPower.h"

namespace veka {

void PowerGauge::Start() {
    SetReady(power && power->IsActive() && !power->IsPlaying() && !power->IsReloading());
    if (!power) return;
    Show(power->IsPlaying() ? power->GetPercentPlaying() : power->GetPercentReload());
    reload_ = ScopedConnection(power->onReload, [this](float v) {
        SetReady(false);
        Show(v);
    });
    reloading_ = ScopedConnection(power->onReloading, [this](float v) { Show(v); });
    active_ = ScopedConnection(power->onActive, [this] { SetReady(true); });
    play_ = ScopedConnection(power->onPlay, [this] { SetReady(false); });
    playing_ = ScopedConnection(power->onPlaying, [this](float v) { Show(v); });
    stop_ = ScopedConnection(power->onStop, [this] { SetReady(false); });
    if (button) click_ = ScopedConnection(button->onClick, [this] {
        if (power) power->Play();
    });
}

void PowerGauge::Update() {
    // The button's state is not consulted here: Play itself refuses while the power is charging,
    // playing or uncharged.
    if (key != KeyCode::None && power && Input::GetKeyDown(key)) power->Play();
}

void PowerGauge::Show(float value) {
    if (fill) fill->SetFillAmount(value);
}

void PowerGauge::SetReady(bool value) {
    if (button) button->SetInteractable(value);
}

}  // namespace veka
