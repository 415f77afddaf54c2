/*
 * Runs one merchant's throw cycle. InitThrow reserves a pooled item and starts a countdown, Update
 * starts the animation when it runs out, and the button state's end-pressed event calls Throw,
 * which launches the item. Init has to come first, because it connects that event. InitThrow fills
 * _currentThrowTarget and Throw empties it, so a repeated Throw launches nothing.
 */
#include "levels/voleur/Merchant.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "kit/ButtonState.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/Random.h"
#include "services/SoundEffects.h"
#include "targets/TargetCutting.h"
#include "targets/ThrowTarget.h"
#include "throwing/PoolOrder.h"

namespace veka {

namespace {
// Made once: a throw builds no text.
const std::string kThrow = "Throw";
const std::string kThrowPose = "ThrowPose";
const std::string kProjectileChoice = "ProjectileChoice";
}  // namespace

void Merchant::SetEndlineOffsetY(float value) { _endLineOffsetYViewportScreen = std::clamp(value, 0.f, 1.f); }
void Merchant::SetThrowDepth(float value) { _throwDepth = std::fabs(value); }
void Merchant::SetAngleThrow(float value) { _throwAngle = std::fabs(value); }

void Merchant::Init() {
    // Creates each kind's queue with room for its whole pool before the first throw.
    for (const auto& [kind, pool] : _poolProjectiles) _queueProjectiles[kind].reserve(pool.size());
    if (!state) return;
    Ref<Merchant> self(this);
    state->_endPressed.AddWiredListener(Ref<Object>(this), [self] { if (self) self->Throw(); });
}

ThrowTarget* Merchant::NextFree(FoodProjectile kind) {
    auto it = _poolProjectiles.find(kind);
    if (it == _poolProjectiles.end()) return nullptr;
    return NextPooled(it->second, int(it->second.size()), _queueProjectiles[kind]);
}

void Merchant::RandomlyInitThrow(float waitDuration) {
    InitThrow(FoodProjectile(Random::Range(0, EnumCount<FoodProjectile>())), waitDuration);
}

void Merchant::InitThrow(FoodProjectile foodType, float waitDuration) {
    // A food without a pool returns before anything is changed, so a throw already pending stays
    // as it was.
    if (_poolProjectiles.find(foodType) == _poolProjectiles.end()) return;
    _currentThrowTarget = Ref<ThrowTarget>(NextFree(foodType));
    if (!_currentThrowTarget) return;
    _pendingKind = foodType;
    // Update reads a negative value as no throw pending, so a negative wait is raised to zero,
    // which fires on the next Update.
    _throwIn = std::max(0.f, waitDuration);
}

void Merchant::Update() {
    if (_throwIn < 0.f) return;
    _throwIn -= Time::deltaTime;
    if (_throwIn > 0.f) return;
    // Back to the idle mark, so one InitThrow triggers one animation.
    _throwIn = -1.f;
    if (soundEffect) soundEffect->Play(0);
    if (animator) {
        animator->SetInteger(kProjectileChoice, int(_pendingKind));
        animator->SetTrigger(kThrow);
    }
    if (spriteRenderer && throwSprite) spriteRenderer->sprite = throwSprite;
}

void Merchant::Throw() {
    ThrowTarget* item = _currentThrowTarget.Get();
    if (spriteRenderer && idleSprite) spriteRenderer->sprite = idleSprite;
    if (!item) return;
    Camera* camera = Camera::main();
    if (!camera) return;
    const Vector3 from = _startThrow ? _startThrow->position() : transform()->position();
    const float near = camera->nearClipPlane;
    // The item flies from far to near. With the camera at z -10 looking along +z, a near plane of
    // 0.3 and a depth of 20, it starts at z 10.3 and ends at -7.7.
    const Vector3 start(from.x, from.y, camera->transform()->position().z + near + _throwDepth);
    const float x = Random::Range(_endLineYRangeXViewportScreen.x, _endLineYRangeXViewportScreen.y);
    const Vector3 end = camera->ViewportToWorldPoint({x, _endLineOffsetYViewportScreen, near + 2.f});
    // Every item in the air: the one thrown longest ago leaves the air to be thrown again.
    if (item->gameObject()->activeSelf()) Hide(*item);
    item->SetAngleThrow(_throwAngle);
    item->Throw(start, end);
    // Kept so that HideCurrentProjectile can still find the item in flight.
    _lastThrowTarget = _currentThrowTarget;
    _currentThrowTarget.Reset();
}

void Merchant::Hide(ThrowTarget& item) {
    if (item.isThrowing()) item.StopThrow();
    if (item._targetToThrow) item._targetToThrow->Disappear();
    item.gameObject()->SetActive(false);
}

void Merchant::ThrowPose(bool force) {
    (void)force;
    _throwIn = -1.f;
    if (animator) animator->SetTrigger(kThrowPose);
    // While time is stopped the animation does not advance, so the picture is set directly.
    if (Time::timeScale == 0.f && spriteRenderer && throwSprite) spriteRenderer->sprite = throwSprite;
}

void Merchant::HideCurrentProjectile() {
    for (ThrowTarget* item : {_currentThrowTarget.Get(), _lastThrowTarget.Get()})
        if (item && item->gameObject()->activeSelf()) Hide(*item);
}

}  // namespace veka
