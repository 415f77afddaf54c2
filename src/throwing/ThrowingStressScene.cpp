/*
 * Builds a random but repeatable field of colliders and a pool of shurikens, then keeps the
 * shurikens flying through it. `starts_` and `aims_` run parallel to the launcher's pool: slot i
 * is always thrown along path i. `Build` must come first, because `Relaunch` and `inFlight` use
 * `launcher_` without a null check.
 */
#include "throwing/ThrowingStressScene.h"

#include <random>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "throwing/LayerScore.h"
#include "throwing/Projectile3D.h"
#include "throwing/ProjectileBuilder.h"
#include "throwing/ProjectileManager.h"
#include "throwing/ThrowSimulation.h"

namespace veka {

void ThrowingStressScene::Build(uint32_t seed) {
    // The generator feeds positions, sizes and paths in turn, so adding or moving a draw changes
    // everything drawn after it. The same seed repeats the scene within one build; the
    // distributions may give other values under another standard library.
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> x(-20, 20), y(-10, 10), z(5, 65), s(0.5f, 2.f);
    Scene::BuildScope scope;
    GameObject* eye = GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    eye->AddComponent<Camera>();

    const int layers[] = {Layers::MajorTarget, Layers::Target, Layers::MinorTarget, Layers::Default};
    std::vector<Vector3> centres;
    for (int i = 0; i < kColliders; ++i) {
        GameObject* go = GameObject::Create("collider");
        const Vector3 at(x(rng), y(rng), z(rng));
        go->transform()->SetPosition(at);
        // Layers repeat every 4 and shapes every 3, so 12 colliders in a row cover each pairing
        // once: 0, 4 and 8 are a box, a sphere and a capsule on `MajorTarget`.
        go->SetLayer(layers[i % 4]);
        switch (i % 3) {
            case 0: go->AddComponent<BoxCollider>()->SetSize({s(rng), s(rng), s(rng)}); break;
            case 1: go->AddComponent<SphereCollider>()->SetRadius(s(rng) * 0.5f); break;
            default: go->AddComponent<CapsuleCollider>()->SetRadius(s(rng) * 0.3f); break;
        }
        go->AddComponent<LayerScore>();
        centres.push_back(at);
    }

    WeaponTemplate shuriken;
    WeaponTemplate::BuiltIn("shuriken", shuriken);
    shuriken.sounds = {};
    // Replaces the speed of each law the template carries; the straight one drops from 25 to 20
    // units/s.
    for (auto& [type, flight] : shuriken.throwSimulations) flight.speed = 20.f;
    GameObject* root = GameObject::Create("Projectiles");
    launcher_ = root->AddComponent<ProjectileManager>();
    launcher_->amountProjectileInScene = kWeapons;
    launcher_->defaultThrowtype = ThrowType::LINEAR;
    std::uniform_real_distribution<float> from(-3, 3);
    for (int i = 0; i < kWeapons; ++i) {
        launcher_->protectilesPool.push_back(Ref<Projectile>(ProjectileBuilder::BuildWorld(shuriken, root->transform(), i)));
        starts_.push_back({from(rng), from(rng), 0.f});
        // The index runs from 0 to 189 in steps of 3, so no two weapons share a collider.
        // Multiples of 3 are boxes in the switch above, while the layers still vary.
        aims_.push_back(centres[size_t(i * 3) % centres.size()]);
    }
}

int ThrowingStressScene::Relaunch() {
    int thrown = 0;
    for (size_t i = 0; i < launcher_->protectilesPool.size(); ++i) {
        Projectile* p = launcher_->protectilesPool[i].Get();
        const ThrowSimulation* s = p ? p->ThrowSimulation() : nullptr;
        // A weapon is free when it has no simulation, when its flight has ended, or when its
        // object is inactive; an empty slot is skipped.
        if (p && (!s || !s->isThrowing() || !p->gameObject()->activeInHierarchy())) {
            launcher_->Throw(starts_[i], aims_[i], ThrowType::LINEAR, p);
            ++thrown;
        }
    }
    return thrown;
}

// Looks only at the simulation, not at whether the object is active as `Relaunch` does.
int ThrowingStressScene::inFlight() const {
    int n = 0;
    for (const auto& member : launcher_->protectilesPool)
        if (const Projectile* p = member.Get())
            if (const ThrowSimulation* s = p->ThrowSimulation(); s && s->isThrowing()) ++n;
    return n;
}

}  // namespace veka
