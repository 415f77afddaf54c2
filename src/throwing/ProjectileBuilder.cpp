/*
 * Turns a weapon template into inactive pool members of two shapes. BuildWorld puts detector,
 * simulations, sound, collider, trail and reactions on one root, with the picture on a child, then
 * wires them together through refs and impact listeners. BuildSprite makes a root with a
 * stretchable streak and a separate impact picture, driven by an animator whose controller the
 * caller passes in, normally from SpriteController. Components are created before the refs that
 * point at them are filled, and each root is deactivated last.
 */
#include "throwing/ProjectileBuilder.h"

#include <string>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/services/ContentFile.h"
#include "platform/services/Log.h"
#include "throwing/BounceImpact.h"
#include "throwing/BouncySimulation.h"
#include "throwing/DisappearImpact.h"
#include "throwing/HomingSimulation.h"
#include "throwing/ImpactManagerImproved.h"
#include "throwing/LinearSimulation.h"
#include "throwing/ParabolaSimulation.h"
#include "throwing/PlantImpact.h"
#include "throwing/Projectile3D.h"
#include "throwing/ProjectileAudio.h"
#include "throwing/ProjectileReactions.h"
#include "throwing/ProjectileSprite.h"
#include "throwing/RavenImpact.h"
#include "throwing/Stuck2DImpact.h"
#include "throwing/Stuck2DMaskImpact.h"
#include "throwing/WaterCascadeImpact.h"
#include "throwing/WaterImpact.h"

namespace veka {

namespace {

/// A picture drawn `size` world units large on `go`.
SpriteRenderer* Picture(GameObject* go, const std::string& path, Vector2 size) {
    auto* r = go->AddComponent<SpriteRenderer>();
    r->SetSprite(path);
    // The scale is the wanted size over the sprite's own size: a 2 by 0.5 sprite drawn 1 by 1 gets
    // scale (0.5, 2). A sprite without a positive size keeps its scale, which avoids a division by
    // zero.
    const Vector2 natural = r->size();
    if (natural.x > 0.f && natural.y > 0.f) go->transform()->SetLocalScale(Vector3(size / natural, 1.f));
    return r;
}

// Sets the fields special to each law first, then the shared ones. NONE adds no component and
// returns null, which the caller must check.
ThrowSimulation* AddSimulation(GameObject* go, ThrowType type, const WeaponTemplate::Flight& f) {
    ThrowSimulation* s = nullptr;
    switch (type) {
        case ThrowType::PARABOLA: {
            auto* p = go->AddComponent<ParabolaSimulation>();
            p->firingAngle = f.firingAngle;
            s = p;
            break;
        }
        case ThrowType::HOMING: {
            auto* h = go->AddComponent<HomingSimulation>();
            h->closestDistance = f.closestDistance;
            s = h;
            break;
        }
        case ThrowType::LINEAR: {
            auto* l = go->AddComponent<LinearSimulation>();
            l->useDistanceMax = f.useDistanceMax;
            l->distanceMax = f.distanceMax;
            l->_speedCurve = f.speedCurve;
            s = l;
            break;
        }
        case ThrowType::NONE: return nullptr;
    }
    s->gravity = f.gravity;
    s->speed = f.speed;
    s->damping = f.damping;
    return s;
}

// Kinds are matched by exact name; an unknown one gets a plain Impact, so the result can be used
// without a null check.
Impact* AddImpact(GameObject* go, const std::string& kind) {
    if (kind == "BounceImpact") return go->AddComponent<BounceImpact>();
    if (kind == "DisappearImpact") return go->AddComponent<DisappearImpact>();
    if (kind == "PlantImpact") return go->AddComponent<PlantImpact>();
    if (kind == "RavenImpact") return go->AddComponent<RavenImpact>();
    if (kind == "WaterImpact") return go->AddComponent<WaterImpact>();
    if (kind == "WaterCascadeImpact") return go->AddComponent<WaterCascadeImpact>();
    if (kind == "Stuck2DImpact") return go->AddComponent<Stuck2DImpact>();
    if (kind == "Stuck2DMaskImpact") return go->AddComponent<Stuck2DMaskImpact>();
    return go->AddComponent<Impact>();
}

/// How the weapon answers each reaction kind.
void BindReaction(Impact* impact, const std::string& kind, ProjectileReactions* reactions) {
    const Ref<ProjectileReactions> r(reactions);
    // Stick is the default, so it also answers plant, raven and stuck kinds as well as names that
    // AddImpact does not know.
    void (ProjectileReactions::*act)(Transform*) = &ProjectileReactions::Stick;
    if (kind == "BounceImpact") act = &ProjectileReactions::BounceOff;
    else if (kind == "DisappearImpact" || kind == "WaterImpact" || kind == "WaterCascadeImpact")
        act = &ProjectileReactions::Vanish;
    // The listener holds a Ref and tests it on each call, so a contact after the reactions are
    // destroyed does nothing.
    impact->OnImpact.AddWiredListener(Ref<Object>(reactions), [r, act](Transform* hit) {
        if (r) (r.Get()->*act)(hit);
    });
}

}  // namespace

Projectile3D* ProjectileBuilder::BuildWorld(const WeaponTemplate& weapon, Transform* parent, int index) {
    GameObject* root = GameObject::Create(weapon.name + " " + std::to_string(index), parent);
    root->SetLayer(Layers::Projectile);
    // The detector comes first: after the tunnelling guard pulls the weapon back, it looks ahead before the
    // simulation moves it on.
    auto* impact = root->AddComponent<ImpactManagerImproved>();
    auto* projectile = root->AddComponent<Projectile3D>();
    ParabolaSimulation* parabola = nullptr;
    for (const auto& [type, flight] : weapon.throwSimulations) {
        ThrowSimulation* s = AddSimulation(root, type, flight);
        // If a type is listed twice, the first entry stays the one Projectile finds.
        if (!s || projectile->_throwSimulation.ContainsKey(type)) continue;
        s->fixRotation = weapon.fixRotation;
        projectile->_throwSimulation.Add(type, Ref<ThrowSimulation>(s));
        // The cast holds because AddSimulation creates a ParabolaSimulation for exactly this type.
        if (type == ThrowType::PARABOLA) parabola = static_cast<ParabolaSimulation*>(s);
    }
    // The first listed type is the starting law. With an empty list the field keeps its default,
    // and lookups in the empty dictionary return null.
    if (!weapon.throwSimulations.empty()) projectile->throwType = weapon.throwSimulations.front().first;

    auto* audio = root->AddComponent<ProjectileAudio>();
    audio->pathLoopThrow = weapon.sounds.loopThrow;
    audio->pathImpactDefault = weapon.sounds.impactDefault;
    audio->volume = weapon.sounds.volume;

    auto* collider = root->AddComponent<BoxCollider>();
    collider->SetSize(Vector3(weapon.colliderSize));
    collider->SetTrigger(true);

    auto* trail = root->AddComponent<TrailRenderer>();
    trail->time = weapon.trail.time;
    trail->startWidth = weapon.trail.startWidth;
    trail->endWidth = weapon.trail.endWidth;
    trail->SetColors(weapon.trail.startColor, weapon.trail.endColor);

    // The picture is a child so it can be offset and scaled without changing the root's collider.
    // A colliderSize of 0.4 places it at local z -0.2, half the cube's side.
    GameObject* look = GameObject::Create("Picture", root->transform());
    // A little towards the thrower, so that a weapon stuck in a face is drawn in front of it.
    look->transform()->SetLocalPosition(Vector3(0.f, 0.f, -0.5f * weapon.colliderSize));
    SpriteRenderer* picture = Picture(look, weapon.picture, weapon.size);
    // The simulations were created before the picture existed, so their look-at reference is
    // filled in here.
    auto e = projectile->_throwSimulation.GetEnumerator();
    while (e.MoveNext()) e.Current().second->Projectile_lookAt = Ref<Transform>(look->transform());

    BouncySimulation* bouncy = nullptr;
    // The bounce works on the parabola simulation, so a weapon without one gets no bounce even if
    // the template enables it. The reactions then receive an empty ref.
    if (weapon.bounce.enabled && parabola) {
        bouncy = root->AddComponent<BouncySimulation>();
        bouncy->simulation = Ref<ParabolaSimulation>(parabola);
        bouncy->bouncyAngle = weapon.bounce.bouncyAngle;
        bouncy->bouncyRange = weapon.bounce.bouncyRange;
        bouncy->angleProjectionPlane = weapon.bounce.angleProjectionPlane;
    }

    auto* reactions = root->AddComponent<ProjectileReactions>();
    reactions->projectile = Ref<Projectile>(projectile);
    reactions->bouncy = Ref<BouncySimulation>(bouncy);
    reactions->audio = Ref<ProjectileAudio>(audio);

    impact->_transform = Ref<Transform>(root->transform());
    impact->useRaycast = true;
    impact->check2DCollsion = weapon.check2DCollsion;
    // Starts from no layers and adds one bit per known name: layers 8 and 10 give 256 + 1024 =
    // 1280. Unknown names return a negative index and are skipped, since shifting by it would be
    // undefined.
    impact->layerMask = LayerMask(0);
    for (const std::string& layer : weapon.hitLayers)
        if (const int l = LayerMask::NameToLayer(layer); l >= 0) impact->layerMask = LayerMask(impact->layerMask | (1 << l));
    impact->_closestDistance = weapon.lookAhead;
    impact->_collider = Ref<Collider>(collider);
    for (const auto& [tag, kind] : weapon.impacts) {
        // The first reaction for a tag wins; testing before AddImpact keeps a repeated tag from
        // adding a second component.
        if (impact->OnImpactType.ContainsKey(tag)) continue;
        Impact* reaction = AddImpact(root, kind);
        // The stuck reactions act on the weapon's own picture, so they need its renderer.
        if (auto* stuck = dynamic_cast<Stuck2DImpact*>(reaction)) stuck->impactSpriteRenderer = {Ref<SpriteRenderer>(picture)};
        if (auto* masked = dynamic_cast<Stuck2DMaskImpact*>(reaction))
            masked->impactSpriteRenderer = {Ref<SpriteRenderer>(picture)};
        impact->OnImpactType.Add(tag, Ref<Impact>(reaction));
        BindReaction(reaction, kind, reactions);
    }
    const Ref<ProjectileReactions> r(reactions);
    // OnImpactDefault passes no transform, so this listener stores the struck one for
    // StickRemembered. That relies on OnImpact being raised first for the same contact.
    impact->OnImpact.AddWiredListener(Ref<Object>(reactions), [r](Transform* struck) {
        if (r) r->Remember(struck);
    });
    impact->OnImpactDefault.AddWiredListener(Ref<Object>(reactions), [r] {
        if (r) r->StickRemembered();
    });

    projectile->_updateMode = weapon.updateMode;
    projectile->_parent = Ref<Transform>(parent);
    projectile->_main = Ref<Transform>(root->transform());
    projectile->_Collider = Ref<Collider>(collider);
    projectile->_trailRender = Ref<TrailRenderer>(trail);
    projectile->_instantHideTrail = weapon.instantHideTrail;
    projectile->_impactManager = Ref<ImpactManager>(impact);
    projectile->_projectileAudio = Ref<ProjectileAudio>(audio);
    projectile->_renderer = Ref<Renderer>(picture);
    // NextPooled treats an inactive member as free, so a new one must start inactive to be handed
    // out.
    root->SetActive(false);
    return projectile;
}

// Bad animator text is logged instead of stopping the build. BuildSprite accepts the null result
// and leaves its Animator without a controller.
std::shared_ptr<const AnimatorController> ProjectileBuilder::SpriteController(const WeaponTemplate& weapon) {
    try {
        return AnimatorController::Parse(weapon.AnimatorText(), weapon.name + " throw animator");
    } catch (const ContentError& e) {
        Log::Error(e.what());
        return nullptr;
    }
}

ProjectileSprite* ProjectileBuilder::BuildSprite(const WeaponTemplate& weapon, Transform* parent, int index,
                                                 const std::shared_ptr<const AnimatorController>& controller) {
    GameObject* root = GameObject::Create(weapon.name + " " + std::to_string(index), parent);
    GameObject* stretch = GameObject::Create("Streak", root->transform());
    // The streak's foot stays at the throw point while its parent stretches it upwards.
    GameObject* streak = GameObject::Create("Picture", stretch->transform());
    // The picture is one unit high, so with a centred sprite it spans 0 to 1 in its parent. A
    // parent y scale of 4 makes that 0 to 4, with the foot still at 0.
    streak->transform()->SetLocalPosition(Vector3(0.f, 0.5f, 0.f));
    Picture(streak, weapon.streakPicture, Vector2(1.f, 1.f));
    GameObject* impactObject = GameObject::Create("Impact", root->transform());
    Picture(impactObject, weapon.picture, Vector2(1.f, 1.f));

    auto* animator = root->AddComponent<Animator>();
    if (controller) animator->SetController(controller);
    auto* sprite = root->AddComponent<ProjectileSprite>();
    sprite->updateMode = weapon.updateMode;
    sprite->positionTranform = Ref<Transform>(root->transform());
    // The stretch goes to the parent object, not the picture, and the impact picture is outside
    // it, so the impact is not distorted with the streak.
    sprite->scaleTransform = Ref<Transform>(stretch->transform());
    sprite->impactTransform = Ref<Transform>(impactObject->transform());
    sprite->animator = Ref<Animator>(animator);
    sprite->defaultScale = weapon.defaultScale;
    sprite->minImpactScale = weapon.minImpactScale;
    sprite->maxImpactScale = weapon.maxImpactScale;
    sprite->tagImpactMap = weapon.tagImpactMap;
    root->SetActive(false);
    return sprite;
}

}  // namespace veka
