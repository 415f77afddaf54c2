/*
 * Checks the path from level data to a playable scene: JSON sections are parsed, turned into
 * launchers, weapons and a practice range, and then thrown with simulated taps. One test plays the
 * practice level, one builds and flies each built-in weapon, and one feeds broken sections and
 * expects an error that names the faulty place. Scene objects are found by name, so renaming one
 * in the level data breaks these tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/input/InputSimulator.h"
#include "platform/services/ContentFile.h"
#include "throwing/ClickThrower.h"
#include "throwing/ImpactManager.h"
#include "throwing/LayerScore.h"
#include "throwing/ProjectileManager2D.h"
#include "throwing/ThrowSimulation.h"
#include "throwing/ThrowingSetup.h"
#include "ThrowingFixture.h"

namespace veka {
namespace {

class ThrowingDataTest : public test::HeadlessFixture {
protected:
    Scene& scene() { return *engine->scenes().GetActiveScene(); }
    // Looks at root objects only and returns null when none matches. Deeper objects, such as those
    // of the range, are reached through Transform::Find on their root.
    GameObject* Find(const std::string& name) {
        for (GameObject* root : scene().GetRootGameObjects())
            if (root->name() == name) return root;
        return nullptr;
    }
};

TEST_F(ThrowingDataTest, AClickInThePracticeRangeThrowsAShurikenThatSticksInTheBoard) {
    // Created before the build, which is not handed a mission and must still connect this one to
    // the launcher.
    auto* mission = GameObject::Create("Mission")->AddComponent<test::MissionProbe>();
    {
        // The scope closes before the first Step, so the level is completely built before a frame
        // runs.
        Scene::BuildScope scope;
        ASSERT_TRUE(AddClickThrow(scene(), "levels/practice.json"));
    }
    auto* launcher = ProjectileManager::Instance();
    ASSERT_NE(launcher, nullptr);
    EXPECT_EQ(launcher->protectilesPool.size(), 10u);
    EXPECT_EQ(launcher->_gamePlayManager.Get(), mission);
    Step();
    const Camera* camera = Find("RangeCamera")->GetComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    GameObject* heart = Find("Range")->transform()->Find("Heart")->gameObject();
    // The tap is worked out by projecting the target through the level's own camera, so the test
    // follows along if the camera or the range is moved.
    const Vector3 aim = camera->WorldToScreenPoint(heart->transform()->position());

    InputSimulator& input = InputSimulator::Install(*engine);
    input.Tap(Vector2(aim));
    RunFor(1.5f);
    // Each tap takes the next weapon of the pool, so the first throw is slot 0, the second slot 1,
    // and so on. Earlier weapons stay where they stuck.
    const Projectile* shuriken = launcher->protectilesPool[0].Get();
    EXPECT_EQ(shuriken->transform()->parent(), heart->transform());
    EXPECT_FALSE(shuriken->ThrowSimulation()->isThrowing());
    EXPECT_EQ(mission->reports, std::vector<std::string>{"GoodHit"});
    ASSERT_EQ(mission->typed.size(), 1u);
    EXPECT_EQ(mission->typed[0].hitClass, HitClass::MAJOR);
    EXPECT_EQ(mission->typed[0].target.Get(), heart->GetComponent<LayerScore>());

    input.Tap(Vector2(camera->WorldToScreenPoint({-6, 2, 17.8f})));  // wide of the board, onto the wall
    RunFor(1.5f);
    EXPECT_EQ(launcher->protectilesPool[1]->transform()->parent()->name(), "Wall");
    EXPECT_EQ(mission->reports, (std::vector<std::string>{"GoodHit", "Missed"}));  // the wall has no scorer

    GameObject* gong = Find("Range")->transform()->Find("Gong")->gameObject();
    input.Tap(Vector2(camera->WorldToScreenPoint(gong->transform()->position())));
    RunFor(2.f);
    const Projectile* bounced = launcher->protectilesPool[2].Get();
    // A weapon that sticks becomes a child of what it struck; this one is still the launcher's
    // child.
    EXPECT_EQ(bounced->transform()->parent(), launcher->transform());  // metal: it bounced off
    EXPECT_EQ(bounced->ThrowType(), ThrowType::PARABOLA);
    EXPECT_EQ(mission->reports, (std::vector<std::string>{"GoodHit", "Missed", "Missed"}));  // landed nowhere: one miss

    // The gong's stand is only seen: a throw at one of its posts flies on to the wall behind.
    const Transform* stand = Find("Range")->transform()->Find("GongStand");
    // Checked first because the tap below is placed relative to the stand and reads its position.
    ASSERT_NE(stand, nullptr);
    input.Tap(Vector2(camera->WorldToScreenPoint(stand->position() + Vector3(0.81f, -0.6f, 0.f))));
    RunFor(2.f);
    EXPECT_EQ(launcher->protectilesPool[3]->transform()->parent()->name(), "Wall");
}

TEST_F(ThrowingDataTest, EveryWeaponTheLevelsUseBuildsAndFlies) {
    GameObject* wall = GameObject::Create("wall");
    wall->transform()->SetPosition({0, 0, 8});
    wall->AddComponent<BoxCollider>()->SetSize({20, 20, 0.5f});
    GameObject* aim = GameObject::Create("aim", wall->transform());
    // Half the wall's thickness towards the thrower, so the aim lies on the near face at z = 7.75.
    aim->transform()->SetLocalPosition({0, 0, -0.25f});
    for (const std::string& name : WeaponTemplate::BuiltInNames()) {
        SCOPED_TRACE(name);
        // The weapon is named in both sections, so each builder finds something to read and has to
        // judge the weapon's family for itself.
        const ContentFile file = ContentFile::Parse(
            std::string(R"({"pool": {"weapon": ")") + name + R"(", "count": 3}, "spritePool": {"weapon": ")" + name +
                R"(", "count": 3}})",
            "weapon.json");
        WeaponTemplate w;
        ASSERT_TRUE(WeaponTemplate::BuiltIn(name, w));
        const bool world = w.family == WeaponTemplate::Family::World;
        if (!world) {
            ProjectileManager2D* sprites = ThrowingSetup::BuildSpriteLauncher(scene(), file.root(), nullptr);
            ASSERT_NE(sprites, nullptr);
            EXPECT_EQ(sprites->protectilesPool.size(), 3u);
            // A sprite weapon in the world pool is an error in the content, and the same holds the
            // other way round below. Neither builder may quietly accept the other family.
            EXPECT_THROW(ThrowingSetup::BuildLauncher(scene(), file.root(), nullptr), ContentError);
            Destroy(sprites->gameObject());
            continue;
        }
        EXPECT_THROW(ThrowingSetup::BuildSpriteLauncher(scene(), file.root(), nullptr), ContentError);
        ProjectileManager* launcher;
        {
            Scene::BuildScope scope;
            launcher = ThrowingSetup::BuildLauncher(scene(), file.root(), nullptr);
        }
        ASSERT_NE(launcher, nullptr);
        Step();
        int slot = 0;
        for (const auto& [type, flight] : w.throwSimulations) {
            // Every flight type gets a fresh weapon, so none starts from the state the last one
            // left. The pool holds three, so a template with more than three flights would need a
            // larger count above.
            Projectile* p = launcher->protectilesPool[size_t(slot++)].Get();
            // Homing needs an object to follow, while the other types fly at a point behind the
            // wall. In both cases the weapon must end up on the wall itself, not on the aim that
            // is its child.
            if (type == ThrowType::HOMING) launcher->Throw({0, 0, 0}, aim->transform(), type, p, Vector3(0), false);
            else launcher->Throw({0, 0, 0}, {0, 0, 20}, type, p);
            RunFor(2.f);
            EXPECT_EQ(p->transform()->parent(), wall->transform()) << EnumName(type);
        }
        Destroy(launcher->gameObject());
        Step();
    }
}

TEST_F(ThrowingDataTest, ABadThrowingSectionBuildsNothingAndAMissingFileIsLogged) {
    // Taken before any attempt: a section that fails halfway must not leave the objects it had
    // already made in the scene.
    const size_t before = scene().objectCount();
    struct Case {
        const char* json;
        const char* where;
    } cases[] = {
        {R"({"pool": {"weapon": "boomerang", "count": 3}})", "/pool/weapon"},
        {R"({"pool": {"weapon": "shuriken", "count": 100000}})", "/pool/count"},
        {R"({"pool": {"weapon": "shuriken", "count": 3}, "weapons": {"shuriken": {"trail": {"time": "long"}}}})",
         "/weapons/shuriken/trail/time"},
        {R"({"pool": {"weapon": "shuriken", "count": 3}, "weapons": {"shuriken": {"throwSimulations": {"NONE": {}}}}})",
         "/weapons/shuriken/throwSimulations/NONE"},
        {R"({"pool": {"weapon": "shuriken", "count": 3}, "range": {"objects": [{"name": "b", "size": [1, 0, 1]}]}})",
         "/range/objects/0/size"},
        {R"({"pool": {"weapon": "shuriken", "count": 3}, "click": {"aimLayers": ["Nowhere"]}})", "/click/aimLayers"},
        {R"({"range": {}})", "/pool"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.json);
        const ContentFile file = ContentFile::Parse(k.json, "levels/bad.json");
        try {
            // The scope lies inside the try block, so it is closed by the exception before the
            // objects are counted.
            Scene::BuildScope scope;
            AddClickThrow(scene(), file.root());
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& e) {
            // The message must hold the file name followed by the path to the bad value, for
            // example levels/bad.json: /range/objects/0/size, where 0 is the index in the array.
            // The wording after that is free.
            EXPECT_NE(std::string(e.what()).find(std::string("levels/bad.json: ") + k.where), std::string::npos)
                << e.what();
        }
        EXPECT_EQ(scene().objectCount(), before);
    }
    // A missing file is not an exception but a false result with a log line, unlike a file whose
    // content is wrong.
    EXPECT_FALSE(AddClickThrow(scene(), "levels/no-such-level.json"));
    EXPECT_TRUE(log->Contains("No throwing in this scene: data/levels/no-such-level.json"));
    EXPECT_EQ(scene().objectCount(), before);
}

}  // namespace
}  // namespace veka
