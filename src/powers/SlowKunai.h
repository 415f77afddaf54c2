#pragma once
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/routines/Routine.h"
#include "powers/SpecialPower.h"

namespace veka {

class GhostSkinnedMesh;
class GhostSprites;
class Image;
class ImageEffects;

/// Slow motion until reloaded: the game clock eases down to `_timeSpeed` over `_acceleration` real seconds,
/// the screen blurs, a coloured vignette fades in and targets leave ghost trails; a reload eases it all back.
class SlowKunai : public SpecialPower {
public:
    float _timeSpeed = 0.3f;
    /// Easing duration, in real seconds.
    float _acceleration = 0.5f;
    int spacing = 2;
    Color color = Color::White();
    std::vector<Ref<GhostSprites>> ghostsEffect2D;
    std::vector<Ref<GhostSkinnedMesh>> ghostsEffect3D;
    Ref<ImageEffects> blur;
    float blurValue = 2.f;
    Ref<Image> vignette;
    float _startDefaultVignetteAlpha = 1.f;
    float _startTimeSpeed = 1.f;
    RoutineHandle speedRoutine;
    RoutineHandle blurRoutine;

    SlowKunai();
    /// A slow motion plays (shared by the whole game).
    static bool IsSlowMotion();

    /// Called by the kunai levels at play start.
    void Init();
    void Reload() override;
    void PlayAction() override;

private:
    Routine reachSpeedValue(float speed, bool on);
    Routine reachBlurValue(float strength, bool disableAtEnd);
    bool MissionPaused() const;
    float Progress(float elapsed) const;
    bool _easingBack = false;
};

}  // namespace veka
