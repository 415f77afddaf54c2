/*
 * Builds the projectile pools of a level and the launchers that own them, one for weapons that fly
 * through the world and one for sprites on the screen. Both builders take the same path: settle
 * the weapon, check that its family suits the launcher, read the count, then create a root object
 * and fill the pool under it. A section without the matching pool key builds nothing and gives
 * null.
 */
#include "throwing/ThrowingSetup.h"

#include "mission/GameplayManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/services/ContentFile.h"
#include "throwing/ContentValues.h"
#include "throwing/Projectile3D.h"
#include "throwing/ProjectileBuilder.h"
#include "throwing/ProjectileManager.h"
#include "throwing/ProjectileManager2D.h"
#include "throwing/ProjectileSprite.h"

namespace veka {

namespace {
// Joins the names with commas for the error message, in the order of the built-in list.
std::string Names() {
    std::string all;
    for (const std::string& n : WeaponTemplate::BuiltInNames()) all += (all.empty() ? "" : ", ") + n;
    return all;
}
}  // namespace

WeaponTemplate ThrowingSetup::Weapon(const ContentNode& throwing, const ContentNode& name) {
    WeaponTemplate weapon;
    if (!WeaponTemplate::BuiltIn(name.String(), weapon))
        name.Fail("a weapon among " + Names() + " (found " + ContentNode::Quote(name.String()) + ")");
    // The built-in copy is the base of the read, so the section lists only what differs. Entries
    // for weapons that no pool names are not read.
    if (throwing.Has("weapons") && throwing["weapons"].Has(weapon.name))
        weapon = WeaponTemplate::Read(throwing["weapons"][weapon.name], weapon);
    return weapon;
}

ProjectileManager* ThrowingSetup::BuildLauncher(Scene& scene, const ContentNode& throwing, GameplayManager* mission) {
    if (!throwing.Has("pool")) return nullptr;
    const ContentNode pool = throwing["pool"];
    const WeaponTemplate weapon = Weapon(throwing, pool["weapon"]);
    // Tested on the finished template, because the section's changes may also set the family.
    if (weapon.family != WeaponTemplate::Family::World) pool["weapon"].Fail("a weapon that flies (a world weapon)");
    const int count = pool["count"].Int(1, kMaxPool);

    GameObject* root = scene.CreateGameObject("Projectiles");
    auto* launcher = root->AddComponent<ProjectileManager>();
    if (throwing.Has("launcher")) {
        const ContentNode l = throwing["launcher"];
        if (l.Has("defaultThrowtype")) {
            // The position in this list is cast to the enum, so the names must stay in the order
            // of its values. NONE is listed to be recognised, then refused as a default.
            const int t = l["defaultThrowtype"].Enum({"PARABOLA", "HOMING", "LINEAR", "NONE"});
            if (ThrowType(t) == ThrowType::NONE) l["defaultThrowtype"].Fail("PARABOLA, HOMING or LINEAR");
            launcher->defaultThrowtype = ThrowType(t);
        }
        // Only the launcher's own figure changes here; the pool below gets `count` members either
        // way. With a count of 10 and an amount of 20, ten are built.
        launcher->amountProjectileInScene = l.Has("amountProjectileInScene") ? l["amountProjectileInScene"].Int(1, kMaxPool) : count;
        launcher->reportHits = l.Bool("reportHits", launcher->reportHits);
    } else {
        launcher->amountProjectileInScene = count;
    }
    launcher->_gamePlayManager = Ref<GameplayManager>(mission);
    launcher->protectilesPool.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        launcher->protectilesPool.push_back(Ref<Projectile>(ProjectileBuilder::BuildWorld(weapon, root->transform(), i)));
    return launcher;
}

ProjectileManager2D* ThrowingSetup::BuildSpriteLauncher(Scene& scene, const ContentNode& throwing,
                                                          GameplayManager* mission) {
    if (!throwing.Has("spritePool")) return nullptr;
    const ContentNode pool = throwing["spritePool"];
    const WeaponTemplate weapon = Weapon(throwing, pool["weapon"]);
    if (weapon.family != WeaponTemplate::Family::Sprite) pool["weapon"].Fail("a sprite weapon");
    const int count = pool["count"].Int(1, kMaxPool);
    // Made once from the weapon and passed to each member, rather than made again for each one.
    const auto controller = ProjectileBuilder::SpriteController(weapon);

    GameObject* root = scene.CreateGameObject("SpriteProjectiles");
    auto* launcher = root->AddComponent<ProjectileManager2D>();
    launcher->amountProjectileInScene = count;
    // Without this key the launcher keeps its default mask, which takes every layer.
    if (pool.Has("layerMaskHit")) launcher->layerMaskHit = ContentValues::Mask(pool["layerMaskHit"]);
    launcher->_gamePlayManager = Ref<GameplayManager>(mission);
    launcher->protectilesPool.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        launcher->protectilesPool.push_back(
            Ref<ProjectileSprite>(ProjectileBuilder::BuildSprite(weapon, root->transform(), i, controller)));
    return launcher;
}

}  // namespace veka
