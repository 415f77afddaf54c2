/*
 * Takes a thrown weapon through launch, flight and rest. Both Throw overloads run PrepareLaunch,
 * the current simulation's Throw and FinishLaunch, in that order. Hit ends the flight through Stop
 * and attaches the root to the struck object, and the next PrepareLaunch undoes that attachment.
 * Simulations are looked up by throw type, so the type must be set before a launch. A fading trail
 * is tracked by one time stamp that Update polls.
 */
#include "throwing/Projectile.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "throwing/ImpactManager.h"
#include "throwing/ProjectileAudio.h"
#include "tournament/GameManager.h"

namespace veka {

namespace {
/// The first sprite on `go` or under it, depth first.
const SpriteRenderer* FirstSprite(const GameObject* go) {
    if (const auto* sprite = go->GetComponent<SpriteRenderer>()) return sprite;
    for (size_t i = 0; i < go->childCount(); ++i)
        if (const SpriteRenderer* sprite = FirstSprite(go->child(i))) return sprite;
    return nullptr;
}

void SetMaskInteraction(GameObject* go, SpriteMaskInteraction interaction) {
    // Walks the component list because an object may carry several sprites, and each must be
    // clipped alike.
    for (const auto& c : go->components())
        if (auto* sprite = dynamic_cast<SpriteRenderer*>(c.get())) sprite->maskInteraction = interaction;
    for (size_t i = 0; i < go->childCount(); ++i) SetMaskInteraction(go->child(i), interaction);
}
}  // namespace

void Projectile::Awake() {
    // Without an assigned root, the projectile's own transform is the one attached and freed.
    if (!_main) _main = Ref<Transform>(transform());
}

veka::ThrowSimulation* Projectile::ThrowSimulation() const {
    Ref<veka::ThrowSimulation> simulation;
    // Null both when the type has no entry and when its entry is empty, so callers test the
    // result.
    return _throwSimulation.TryGetValue(throwType, simulation) ? simulation.Get() : nullptr;
}

void Projectile::Init() { ChangeUpdateMode(_updateMode); }

void Projectile::ChangeUpdateMode(UpdateMode updateMode) {
    _updateMode = updateMode;
    auto e = _throwSimulation.GetEnumerator();
    while (e.MoveNext())
        if (veka::ThrowSimulation* s = e.Current().second.Get()) s->updateMode = updateMode;
}

bool Projectile::IsPreferedWeapon() const {
    const GameManager* game = GameManager::Instance();
    return game && game->isPreferedMission();
}

void Projectile::ShowTrail() {
    // A relaunch during the fade must cancel the countdown, or Update would hide the new flight's
    // trail.
    trailHideAt_ = -1.0;
    if (TrailRenderer* trail = _trailRender.Get()) {
        // Drops the points of the last flight, so that no streak joins its end to the new start.
        trail->Clear();
        trail->forceHidden = false;
        trail->emitting = true;
    }
}

void Projectile::HideTrail() {
    trailHideAt_ = -1.0;
    if (TrailRenderer* trail = _trailRender.Get()) {
        trail->forceHidden = true;
        trail->emitting = false;
    }
}

void Projectile::ClearTrail() {
    if (TrailRenderer* trail = _trailRender.Get()) trail->Clear();
}

void Projectile::StopTrail() {
    TrailRenderer* trail = _trailRender.Get();
    if (!trail) return;
    if (_instantHideTrail) {
        HideTrail();
        return;
    }
    // The trail fades out on its own meanwhile; a countdown instead of a routine keeps stops allocation-free.
    trail->emitting = false;
    // A trail time of 0.5 and a stop at 10.0 hide the trail in the first Update at or after 10.5.
    trailHideAt_ = Time::time + double(trail->time);
}

void Projectile::Update() {
    if (trailHideAt_ >= 0.0 && Time::time >= trailHideAt_) HideTrail();
}

// Forgets the countdown, so that a deadline passed while disabled does not hide the trail on the
// first Update afterwards.
void Projectile::OnDisable() { trailHideAt_ = -1.0; }

void Projectile::PrepareLaunch() {
    // A weapon handed out again in flight under another law: that flight ends, or both laws would move it.
    const veka::ThrowSimulation* next = ThrowSimulation();
    auto e = _throwSimulation.GetEnumerator();
    while (e.MoveNext())
        if (veka::ThrowSimulation* s = e.Current().second.Get(); s && s != next && s->isThrowing()) s->StopThrow();
    ShowTrail();
    if (Transform* root = _main.Get()) {
        root->SetParent(_parent.Get(), true);
        // Undoes the clipping that Hit may have copied from the last struck sprite.
        SetMaskInteraction(root->gameObject(), SpriteMaskInteraction::None);
    }
}

void Projectile::FinishLaunch(bool toTransform, Transform* end, const Vector3& endLocal, bool ignoreObstacle) {
    if (Collider* c = _Collider.Get()) c->SetEnabled(true);
    if (ImpactManager* impact = _impactManager.Get()) {
        impact->SetEnabled(true);
        // Comes after the simulation's own launch, so that the detector starts from where the new
        // flight begins and not from where the last one ended.
        impact->Launched();
        if (toTransform) {
            impact->Target(end);
            impact->EndLocal(endLocal);
            impact->ignoreObstaleWithTarget = ignoreObstacle;
        }
    }
    if (ProjectileAudio* audio = _projectileAudio.Get()) audio->Throw();
}

void Projectile::Throw(const Vector3& start, const Vector3& end) {
    PrepareLaunch();
    if (veka::ThrowSimulation* simulation = ThrowSimulation()) simulation->Throw(start, end);
    FinishLaunch(false, nullptr, Vector3(0), false);
}

void Projectile::Throw(const Vector3& start, Transform* end, const Vector3& endLocal, bool ignoreObstacle) {
    PrepareLaunch();
    if (veka::ThrowSimulation* simulation = ThrowSimulation()) simulation->Throw(start, end, endLocal);
    FinishLaunch(true, end, endLocal, ignoreObstacle);
}

void Projectile::Stop() {
    if (ProjectileAudio* audio = _projectileAudio.Get()) audio->Stop();
    StopTrail();
    // Clears what a launch at a transform has set, since a later launch at a point writes none of
    // it and would inherit the old target.
    if (ImpactManager* impact = _impactManager.Get()) {
        impact->SetEnabled(false);
        impact->Target(nullptr);
        impact->ignoreObstaleWithTarget = false;
        impact->EndLocal(Vector3(0));
    }
    if (veka::ThrowSimulation* simulation = ThrowSimulation()) simulation->StopThrow();
}

void Projectile::Hit(Transform* collider) {
    Stop();
    // Only a hit turns the collider off; a plain Stop leaves it as it is. FinishLaunch turns it on
    // again.
    if (Collider* c = _Collider.Get()) c->SetEnabled(false);
    // The flight has ended by now in any case; a null or destroyed struck object only means that
    // there is nothing to stick to.
    if (Transform* root = _main.Get(); root && collider && !collider->isDestroyed()) {
        root->SetParent(collider, true);
        // Stuck in a picture that is clipped (a target ducking behind cover), it is clipped alike.
        if (const SpriteRenderer* struck = FirstSprite(collider->gameObject()))
            SetMaskInteraction(root->gameObject(), struck->maskInteraction);
    }
}

void Projectile::ResetProjectile() {
    ClearTrail();
    // Also cancels a pending countdown, which ClearTrail alone would leave running.
    HideTrail();
}

}  // namespace veka
