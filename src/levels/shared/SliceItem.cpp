/*
 * Takes a sliceable item from whole to either cut or arrived. `Show` resets it; a blade leaving
 * its shape leads to `Cut`, which swaps the picture for two halves that `Update` moves and fades
 * before it deactivates the object. If the flight ends first, the item hides and fires `onArrive`.
 * `isCut` and the active flag keep a cut item from arriving and an arrived one from being cut.
 */
#include "levels/shared/SliceItem.h"

#include <algorithm>

#include "effects/SpriteAnimation.h"
#include "mission/GameplayManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "powers/Blade.h"
#include "services/SoundEffects.h"
#include "throwing/ThrowSimulation.h"

namespace veka {

void SliceItem::Awake() {
    if (simulation) {
        Ref<SliceItem> self(this);
        simulation->onTarget.AddWiredListener(Ref<Object>(this), [self](Vector3) {
            if (!self || self->isCut) return;
            // Hidden before the event, so that a listener may show the item again without this
            // undoing it.
            self->Hide();
            self->onArrive.Invoke(self->damage);
        });
    }
}

bool SliceItem::IsShown() const { return gameObject()->activeSelf() && !isCut; }

void SliceItem::SetWhole(bool whole) {
    if (picture) picture->SetEnabled(whole);
    if (shape) shape->SetEnabled(whole);
}

void SliceItem::Show() {
    isCut = false;
    _halvesTime = 0.f;
    gameObject()->SetActive(true);
    SetWhole(true);
    if (leftHalf) leftHalf->gameObject()->SetActive(false);
    if (rightHalf) rightHalf->gameObject()->SetActive(false);
}

void SliceItem::Hide() {
    if (simulation && simulation->isThrowing()) simulation->StopThrow();
    if (splash) splash->Stop();
    gameObject()->SetActive(false);
}

void SliceItem::OnTriggerExit2D(Collider2D& other) {
    if (isCut) return;
    Blade* blade = other.GetComponent<Blade>();
    // The cut falls when the blade leaves the shape, not when it enters. Testing `enabled` skips
    // an exit that comes from the blade's collider being switched off.
    if (blade && blade->IsCutting() && other.enabled()) Cut();
}

void SliceItem::Cut() {
    if (isCut || !gameObject()->activeSelf()) return;
    // Set before the flight is stopped and the events go out, so that an arrival or a second cut
    // raised by them is ignored.
    isCut = true;
    if (simulation && simulation->isThrowing()) simulation->StopThrow();
    SetWhole(false);
    _halvesTime = halvesSeconds;
    // The halves first rise a little: at a `partSpeed` of 2.5 they start upwards at 1.25 and,
    // falling at 14, turn after about 0.09 s.
    _halfVelocity = Vector2(partSpeed, partSpeed * 0.5f);
    for (SpriteRenderer* half : {leftHalf.Get(), rightHalf.Get()}) {
        if (!half) continue;
        half->gameObject()->SetActive(true);
        half->transform()->SetLocalPosition(Vector3(0.f));
        half->color.a = 1.f;
    }
    if (splash) splash->PlayAtPosition(transform()->position());
    if (!cutSound.empty()) SoundEffects::PlayEffect(cutSound, cutVolume);
    if (GameplayManager* mission = GameplayManager::Current())
        mission->ReportHit(HitReport{Ref<Component>(this), hitClass, transform()->position()});
    onCut.Invoke();
}

void SliceItem::Update() {
    if (!isCut) return;
    if (_halvesTime <= 0.f) return;
    const float dt = Time::deltaTime;
    _halvesTime -= dt;
    _halfVelocity.y -= fallAcceleration * dt;
    // Opacity follows the time left: 0.35 s of 0.7 s gives 0.5.
    const float fade = halvesSeconds > 0.f ? std::max(0.f, _halvesTime / halvesSeconds) : 0.f;
    if (leftHalf) {
        leftHalf->transform()->SetLocalPosition(leftHalf->transform()->localPosition() +
                                                Vector3(-_halfVelocity.x * dt, _halfVelocity.y * dt, 0.f));
        leftHalf->color.a = fade;
    }
    if (rightHalf) {
        rightHalf->transform()->SetLocalPosition(rightHalf->transform()->localPosition() +
                                                 Vector3(_halfVelocity.x * dt, _halfVelocity.y * dt, 0.f));
        rightHalf->color.a = fade;
    }
    if (_halvesTime <= 0.f) gameObject()->SetActive(false);
}

}  // namespace veka
