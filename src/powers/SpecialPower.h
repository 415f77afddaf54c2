#pragma once
#include "gestures/IPowerState.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"

namespace veka {

class GameplayManager;

/// A charged power: charges for `reloadTime`, waits to be triggered, acts for `playingTime`, then stops and
/// (with `reloadOnStop`) charges again. Its events drive the power's gauge and button.
class SpecialPower : public Component, public IPowerState {
public:
    enum class PowerType : int32_t { TECHNIQUE = 0, ATTACK = 1 };

    /// Consulted for pause.
    Ref<GameplayManager> gameplayManager;
    PowerType powerType = PowerType::TECHNIQUE;
    bool reloadOnStop = false;
    /// The charge display runs from 1 down to 0.
    bool reloadDecrementalDisplay = false;
    /// The play display runs from 1 down to 0.
    bool playingDecrementalDisplay = false;
    float reloadTime = 10.f;
    /// 0 or less: plays until the power stops itself.
    float playingTime = 10.f;
    /// Uses allowed per mission; negative: no limit (every power starts without one).
    float maxNumberPlayingTimes = -1.f;
    float _currentReloadTime = 0.f;
    float _currentPlayingTime = 0.f;
    float _currentNumberPlayingTime = 0.f;
    bool isReloading = false;
    /// Charged and ready; stays set while playing.
    bool isActive = false;
    bool isPlaying = false;
    /// Timers follow the game clock; otherwise real time, except during pause.
    bool _useTimeScale = true;

    Event<float> onReload;
    Event<float> onReloading;
    Event<> onActive;
    Event<> onPlay;
    Event<float> onPlaying;
    Event<> onStop;

    bool IsActive() const { return isActive; }
    bool IsPlaying() const override { return isPlaying; }
    bool IsReloading() const { return isReloading; }

    void Update() override;
    /// Starts charging.
    virtual void Reload();
    /// Triggers the power (its button): only when charged, not charging and not playing.
    void Play();
    /// What triggering does.
    virtual void PlayAction();
    /// Advances the play time.
    virtual void Playing(float deltatime);
    virtual void Stop();

    float GetPercentReload() const;
    float GetPercentPlaying() const;

private:
    void Reloading(float deltatime);
    void EndReload();
    bool UsedUp() const;
};

}  // namespace veka
