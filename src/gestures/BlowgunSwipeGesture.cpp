/*
 * Turns an upward flick or a tap into one dart. Both callbacks check that a throw is allowed and
 * fill _start2D and _end2D; Blow then charges the breath gauge, possibly pulls the end closer,
 * launches a pooled projectile and starts the wait before the next throw. One instance is
 * registered at a time.
 */
#include "gestures/BlowgunSwipeGesture.h"

#include <algorithm>
#include <cmath>

#include "mission/JaugeManager.h"
#include "platform/input/TapGestureRecognizer.h"
#include "platform/render/Screen.h"
#include "throwing/ProjectileManager2D.h"
#include "throwing/ProjectileSprite.h"

namespace veka {

void BlowgunSwipeGesture::Awake() {
    // A later duplicate leaves here, before it can replace the registered instance or refill the
    // gauge.
    if (BlowgunSwipeGesture* other = Instance(); other && other != this) {
        Destroy(this);
        return;
    }
    instance_ = Ref<BlowgunSwipeGesture>(this);
    if (jauge) jauge->SetValue(1.f);
    const float w = float(Screen::width), h = float(Screen::height);
    _diagonalScreenLength = std::sqrt(w * w + h * h) * factorScreenLenght;
}

void BlowgunSwipeGesture::OnDestroy() {
    // A destroyed duplicate must not unregister the instance still in use.
    if (Instance() == this) instance_.value().Reset();
    SwipeGestureManager::OnDestroy();
}

void BlowgunSwipeGesture::InitThrowDirection2D(const SwipeGestureRecognizer&) {
    _start2D = GetStartTouchWorld();
    _end2D = GetEndTouchWorld();
}

ProjectileSprite* BlowgunSwipeGesture::CreateProjectile() {
    ProjectileManager2D* launcher = ProjectileManager2D::Instance();
    return launcher ? launcher->GetPooledProjectile() : nullptr;
}

void BlowgunSwipeGesture::SwipeGestureCallback(SwipeGestureRecognizer& gesture) {
    if (!IsUpwardFlick(gesture) || !_canThrow) return;
    if (chainBlowgun && chainBlowgun->IsPlaying()) return;
    InitThrowDirection2D(gesture);
    Blow();
}

void BlowgunSwipeGesture::TapGestureCallback(const TapGestureRecognizer& gesture) {
    if (!tapToThrow || !_canThrow) return;
    if (chainBlowgun && chainBlowgun->IsPlaying()) return;
    const Vector2 at = gesture.focus();
    _start2D = GetStartTouchWorld(Vector2(at.x, 0.f));
    // The end borrows the start's z so that both points lie at the same depth.
    _end2D = Vector3(at.x, at.y, _start2D.z);
    Blow();
}

void BlowgunSwipeGesture::Blow() {
    // Without a gauge, or while infiniteBlowgun plays, the swipe is neither charged nor shortened.
    if (jauge && !(infiniteBlowgun && infiniteBlowgun->IsPlaying())) {
        const Vector2 swipe(_end2D.x - _start2D.x, _end2D.y - _start2D.y);
        const float length = glm::length(swipe);
        const float reach = _diagonalScreenLength > 0.f ? std::clamp(length / _diagonalScreenLength, 0.f, 1.f) : 1.f;
        // Cost grows linearly with reach: at the default range, a swipe of half the reference
        // length costs 0.1 + 0.1 * 0.5 = 0.15.
        const float cost = rangeBlowEnergy.x + (rangeBlowEnergy.y - rangeBlowEnergy.x) * reach;
        // The end is pulled back along the same line, so at 0.8 a 500 pixel swipe becomes 400. The
        // length test prevents a division by zero, and the full cost is still subtracted
        // afterwards.
        if (jauge->GetValue() < cost && length > 0.f) {
            const Vector2 end = Vector2(_start2D.x, _start2D.y) + swipe / length * (length * slowDownPercent);
            _end2D.x = end.x;
            _end2D.y = end.y;
        }
        jauge->SubValue(cost);
    }
    // When no projectile or launcher is available only the launch is skipped; the breath is
    // already spent and the wait still begins.
    if (ProjectileSprite* projectile = CreateProjectile())
        if (ProjectileManager2D* launcher = ProjectileManager2D::Instance())
            launcher->ThrowProjectileRay(_start2D, _end2D, projectile, "Throw", -1);
    _canThrow = false;
    CanThrowAfter(timeBetweenThrow);
}

}  // namespace veka
