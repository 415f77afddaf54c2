/*
 * Exercises the life cycle of targets, the scoring of hits on them, the ghost trails they drive
 * and the aiming aids around them. The fixture builds objects in a headless scene; the tests
 * attach listeners or a recording trail, call the components directly and compare what follows
 * with exact lists. Order therefore matters as much as content, and listeners go on before the
 * calls they are to observe. Where a result depends on the frame loop, as with the mission's hit
 * reports, a test calls Step() before looking.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "kit/ButtonState.h"
#include "mission/GameplayManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PolygonCollider2D.h"
#include "support/HeadlessFixture.h"
#include "targets/Helper.h"
#include "targets/HelperArea.h"
#include "targets/IGhostTrail.h"
#include "targets/ImpactScore.h"
#include "targets/SlowMotion.h"
#include "targets/Target.h"
#include "targets/Target2D.h"
#include "targets/Target3D.h"
#include "targets/TargetLife.h"
#include "targets/TargetSprite.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CompositeCollider2D.h"
#include "platform/render/Camera.h"

namespace veka::test {
namespace {

/// Records the target's events in the order they fire.
struct Trace {
    std::vector<std::string> events;
    // The lambdas hold a pointer to this Trace, so it must neither move nor die while the target
    // can still fire.
    void Watch(Target& t) {
        t.OnAppear.AddListener([this] { events.push_back("appear"); });
        t.OnDisappear.AddListener([this] { events.push_back("disappear"); });
        t.OnDead.AddListener([this] { events.push_back("dead"); });
        t.OnSurvive.AddListener([this] { events.push_back("survive"); });
    }
};

/// A ghost trail that notes what the target asks of it.
class RecordingTrail : public Component, public IGhostTrail {
public:
    // Compared as a whole list, so an extra or misplaced request fails a test just as a missing
    // one does.
    std::vector<std::string> calls;
    void Appear() override { calls.push_back("appear"); }
    void Disappear() override { calls.push_back("disappear"); }
    void Clear() override { calls.push_back("clear"); }
};

// GoogleTest builds a new fixture object for each test, so `reports` starts empty every time.
class TargetTest : public HeadlessFixture {
protected:
    template <class T>
    T* Make(const char* name = "Target") {
        // Each call makes a new object. To put a second component beside the first, go through
        // gameObject(), as the trail tests do.
        return GameObject::Create(name)->AddComponent<T>();
    }
    Transform* Point(const char* name, Transform* parent = nullptr) { return GameObject::Create(name, parent)->transform(); }

    /// A mission controller whose reports are collected.
    GameplayManager* Mission() {
        // The listener appends to the fixture's `reports`, so a test that needs just the reports
        // can ignore the returned pointer.
        auto* m = Make<GameplayManager>("Mission");
        m->onHitReport.AddListener([this](const HitReport& r) { reports.push_back(r); });
        return m;
    }

    std::vector<HitReport> reports;
};

// Disappear() and Dead() share one disappearance: whichever comes first fires OnDisappear, and
// repeating it adds nothing. A target that left alive can still be killed, so Disappear() then
// Dead() gives "survive" followed by "dead", without a second "disappear".
TEST_F(TargetTest, LifeEventsFireInOrderAndOnlyOnce) {
    struct Case {
        const char* name;
        // A plain function pointer, so the case lambdas cannot capture and must work through the
        // target they are given.
        void (*act)(Target&);
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"dead twice", [](Target& t) { t.Dead(); t.Dead(); }, {"appear", "disappear", "dead"}},
        {"disappear twice", [](Target& t) { t.Disappear(); t.Disappear(); }, {"appear", "disappear", "survive"}},
        {"disappear then dead", [](Target& t) { t.Disappear(); t.Dead(); }, {"appear", "disappear", "survive", "dead"}},
        {"appear again", [](Target& t) { t.Appear(); }, {"appear"}},
    };
    for (const Case& c : cases) {
        auto* target = Make<Target>();
        Trace trace;
        // Must come before the first Appear(), or the leading "appear" of the expected lists would
        // be missed.
        trace.Watch(*target);
        target->Appear();
        c.act(*target);
        EXPECT_EQ(trace.events, c.expected) << c.name;
    }
}

// Death counts as a disappearance too, so both flags are up after Dead(), and Appear() has to
// lower both.
TEST_F(TargetTest, ALaterAppearanceRevivesTheTarget) {
    auto* target = Make<Target>();
    target->Appear();
    target->Dead();
    EXPECT_TRUE(target->IsDead());
    EXPECT_TRUE(target->IsDisappear());
    target->Appear();
    EXPECT_TRUE(target->IsAppear());
    EXPECT_FALSE(target->IsDead());
    EXPECT_FALSE(target->IsDisappear());
}

// The target's own aim point goes with it in both passes; the other points follow
// hideOtherTargetsOnDisappear, tried on and then off.
TEST_F(TargetTest, DisappearanceHidesAimPointsTriggersAndTheAimingAid) {
    for (bool hide : {true, false}) {
        auto* target = Make<Target>();
        Transform* autoPoint = Point("Auto");
        Transform* other = Point("Other");
        target->autoTarget = autoPoint;
        target->otherAutoTargets = {Ref<Transform>(other)};
        target->hideOtherTargetsOnDisappear = hide;
        auto* trigger = GameObject::Create("Hit")->AddComponent<BoxCollider>();
        target->triggers = {Ref<Component>(trigger)};
        auto* helper = Make<Helper>("Aid");
        helper->_collider = GameObject::Create("Zone")->AddComponent<BoxCollider>();
        target->helper = helper;

        target->Appear();
        EXPECT_TRUE(other->gameObject()->activeSelf());
        EXPECT_TRUE(helper->isActive());
        target->Disappear();
        EXPECT_FALSE(autoPoint->gameObject()->activeSelf());
        EXPECT_EQ(other->gameObject()->activeSelf(), !hide) << "hide others " << hide;
        EXPECT_FALSE(trigger->enabled());
        EXPECT_FALSE(helper->isActive());
        // Coming back must restore whatever was hidden, including the struck collider, or the
        // target could be seen but not hit.
        target->Appear();
        EXPECT_TRUE(autoPoint->gameObject()->activeSelf());
        EXPECT_TRUE(other->gameObject()->activeSelf());
        EXPECT_TRUE(trigger->enabled());
    }
}

TEST_F(TargetTest, HitsBeyondHealthLeaveZeroAndKillOnce) {
    // Declared outside the block because the object wakes as the scope closes, and the hits below
    // need its health filled.
    TargetLife* target = nullptr;
    {
        Scene::BuildScope scope;  // health is filled when the object wakes, after its data is set
        target = Make<TargetLife>();
        target->maxHealth = 10.f;
    }
    target->Appear();
    std::vector<float> fractions;
    int deaths = 0;
    target->onHitPercentLife.AddListener([&](float f) { fractions.push_back(f); });
    target->OnDead.AddListener([&] { ++deaths; });
    target->Hit(4.f);
    target->Hit(25.f);
    target->Hit(1.f);
    // From 10, a hit of 4 leaves 6, reported as 0.6. The hit of 25 would leave -19 and is held at
    // 0. The last hit still reports 0 but brings no second OnDead.
    EXPECT_EQ(fractions, (std::vector<float>{0.6f, 0.f, 0.f}));
    EXPECT_EQ(target->health(), 0.f);
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(target->IsDead());
}

TEST_F(TargetTest, TheLayerOfTheStruckAreaClassifiesTheHit) {
    struct Case {
        int layer;
        bool dead;
        const char* event;
        HitClass reported;
    };
    // MajorTarget and Target fire different events yet both report MAJOR while the target lives.
    // Death drops both to DEFAULT, whereas MinorTarget stays MINOR either way.
    const std::vector<Case> cases = {
        {Layers::MajorTarget, false, "major", HitClass::MAJOR},
        {Layers::MajorTarget, true, "default", HitClass::DEFAULT},
        {Layers::Target, false, "target", HitClass::MAJOR},
        {Layers::Target, true, "default", HitClass::DEFAULT},
        {Layers::MinorTarget, false, "minor", HitClass::MINOR},
        {Layers::MinorTarget, true, "minor", HitClass::MINOR},
        {Layers::Default, false, "default", HitClass::DEFAULT},
        {Layers::ProjectionPlane, false, "default", HitClass::DEFAULT},
    };
    for (const Case& c : cases) {
        auto* target = Make<Target>();
        target->Appear();
        if (c.dead) target->Dead();
        auto* score = Make<ImpactScore>("Area");
        // This scorer has no polygons, so the layer of its own object decides the class.
        score->gameObject()->SetLayer(c.layer);
        score->target = target;
        std::vector<std::string> fired;
        score->OnMajorTarget.AddListener([&](Transform*) { fired.push_back("major"); });
        score->OnTarget.AddListener([&](Transform*) { fired.push_back("target"); });
        score->OnMinorTarget.AddListener([&](Transform*) { fired.push_back("minor"); });
        score->OnDefaultTrigger.AddListener([&](Transform*) { fired.push_back("default"); });
        score->OnTrigger.AddListener([&](Transform*) { fired.push_back("trigger"); });
        Transform* projectile = Point("Shuriken");
        projectile->SetPosition({1, 2, 3});
        const std::optional<HitReport> report = score->OnHit(projectile);
        // One class event fires, then the general OnTrigger, in that order.
        EXPECT_EQ(fired, (std::vector<std::string>{c.event, "trigger"})) << LayerMask::LayerToName(c.layer) << " dead " << c.dead;
        ASSERT_TRUE(report);
        EXPECT_EQ(report->hitClass, c.reported) << LayerMask::LayerToName(c.layer) << " dead " << c.dead;
        EXPECT_EQ(report->target.Get(), target);
        EXPECT_EQ(report->point, Vector3(1, 2, 3));
    }
}

TEST_F(TargetTest, AScorerWithPolygonsIgnoresAContactOutsideThem) {
    auto* score = Make<ImpactScore>("Body");
    auto* head = GameObject::Create("Head", score->transform())->AddComponent<PolygonCollider2D>();
    head->gameObject()->SetLayer(Layers::MajorTarget);
    // The head covers y 2 to 4 and the legs y -4 to -2, leaving a gap between them that belongs to
    // neither.
    head->SetPath(0, {{-1, 2}, {1, 2}, {1, 4}, {-1, 4}});
    auto* legs = GameObject::Create("Legs", score->transform())->AddComponent<PolygonCollider2D>();
    legs->gameObject()->SetLayer(Layers::MinorTarget);
    legs->SetPath(0, {{-1, -4}, {1, -4}, {1, -2}, {-1, -2}});
    score->polygonColliders = {Ref<PolygonCollider2D>(head), Ref<PolygonCollider2D>(legs)};
    auto* closest = GameObject::Create("Marker");
    score->closestCollider = Ref<Component>(closest->AddComponent<BoxCollider>());
    Step();
    int triggers = 0;
    score->OnTrigger.AddListener([&](Transform*) { ++triggers; });
    Transform* projectile = Point("Kunai");

    projectile->SetPosition({0, 0, 5});  // between the head and the legs
    // An empty result means the contact was ignored: no event fires and the marker object stays
    // active.
    EXPECT_FALSE(score->OnHit(projectile));
    EXPECT_EQ(triggers, 0);
    EXPECT_TRUE(closest->activeSelf());

    // y -3 falls inside the legs; the depth of 5 plays no part. The scorer's own layer is not set
    // in this test, so MINOR has to come from the polygon struck.
    projectile->SetPosition({0, -3, 5});
    const std::optional<HitReport> report = score->OnHit(projectile);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->hitClass, HitClass::MINOR);
    // With no target assigned, the report names the scorer itself.
    EXPECT_EQ(report->target.Get(), score);
    EXPECT_EQ(triggers, 1);
    EXPECT_FALSE(closest->activeSelf());
}

TEST_F(TargetTest, GhostTrailsFollowTheSlowMotionAndTheTargetVanishesAtTheEndOfItsAnimation) {
    auto* target = Make<Target2D>();
    auto* trail = target->gameObject()->AddComponent<RecordingTrail>();
    target->_ghostEffect = InterfaceRef<IGhostTrail>(trail);
    target->state = target->gameObject()->AddComponent<ButtonState>();
    Step();

    // Outside slow motion a Target2D asks nothing of its trail when it appears or leaves.
    target->Appear();
    target->Disappear();
    EXPECT_TRUE(trail->calls.empty());
    EXPECT_TRUE(target->gameObject()->activeSelf());
    // The end of the leaving animation clears the trail and deactivates the object, which stays
    // active until then so that the animation can play.
    target->state->EndDesappear();
    EXPECT_EQ(trail->calls, (std::vector<std::string>{"clear"}));
    EXPECT_FALSE(target->gameObject()->activeSelf());

    target->gameObject()->SetActive(true);
    trail->calls.clear();
    SlowMotion::isPlaying = true;
    target->Appear();
    target->Dead();
    target->Appear();  // back before its animation ended: it stays
    // This signal belongs to a departure that was called off, so it must neither clear the trail
    // nor deactivate the object.
    target->state->EndDesappear();
    EXPECT_EQ(trail->calls, (std::vector<std::string>{"appear", "disappear", "appear"}));
    EXPECT_TRUE(target->gameObject()->activeSelf());
}

// Unlike Target2D, which leaves its trail alone here, Target3D asks for a clear as soon as it
// appears.
TEST_F(TargetTest, ASolidTargetClearsItsTrailWhenItAppearsOutsideSlowMotion) {
    auto* target = Make<Target3D>();
    auto* trail = target->gameObject()->AddComponent<RecordingTrail>();
    target->_ghostEffect = InterfaceRef<IGhostTrail>(trail);
    target->Appear();
    EXPECT_EQ(trail->calls, (std::vector<std::string>{"clear"}));
}

TEST_F(TargetTest, SpriteTargetsReportTheirStrikesAndFindTheClosestPointOfTheirShape) {
    Mission();
    auto* camera = Make<Camera>("Camera");
    camera->isMainCamera = true;
    camera->nearClipPlane = 0.5f;
    auto* target = Make<TargetSprite>("Guard");
    auto* box = target->gameObject()->AddComponent<BoxCollider2D>();
    // Centred on the origin, the box spans -1 to 1 on both axes, so (0.5, 0.5) is inside and (3,
    // 0) outside.
    box->SetSize({2, 2});
    box->SetUsedByComposite(true);
    target->_colliderShape = target->gameObject()->AddComponent<CompositeCollider2D>();
    target->mainTransform = target->transform();
    Step();

    EXPECT_TRUE(target->OverlapPoint({0.5f, 0.5f, 9}));
    EXPECT_FALSE(target->OverlapPoint({3, 0, 9}));
    // x is pulled from 4 back to the edge at 1, and z 9 is replaced by the camera's near plane,
    // 0.5.
    const Vector3 far = target->GetClosetPoint({4, 0, 9});
    EXPECT_NEAR(far.x, 1.f, 1e-3f);
    EXPECT_NEAR(far.y, 0.f, 1e-3f);
    EXPECT_EQ(far.z, 0.5f);
    // Only 0.05 past the edge, the point keeps its x; just the depth changes.
    EXPECT_EQ(target->GetClosetPoint({1.05f, 0, 9}), Vector3(1.05f, 0, 0.5f));

    // Both hits are dispatched after the death, yet the first must report MAJOR, so the class has
    // to be settled when Hit() is called.
    target->Hit();
    target->Dead();
    target->Hit();
    Step();  // the mission dispatches the frame's hits
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].hitClass, HitClass::MAJOR);
    EXPECT_EQ(reports[1].hitClass, HitClass::DEFAULT);
}

TEST_F(TargetTest, AnAreaGivesEachPointTheNearestActiveAidOnce) {
    auto* area = Make<HelperArea>("Area");
    std::vector<Helper*> aids;
    for (float x : {-2.f, 0.f, 2.f}) {
        auto* aid = Make<Helper>("Aid");
        aid->_transform = aid->transform();
        aid->transform()->SetPosition({x, 0, 10});
        aid->_collider = aid->gameObject()->AddComponent<BoxCollider>();
        aid->_helperArea = area;
        aids.push_back(aid);
    }
    Step();
    ASSERT_EQ(area->GetActiveSubHelper().size(), 3u);
    std::vector<Vector3> rest;
    // Points are served in order and an aid is used once. 1.8 takes the aid at 2; 1.7 is also
    // nearest to that one but gets the aid at 0; -3 takes the aid at -2. No aid is left for the
    // last point, which goes to `rest`.
    const auto hits = area->Hit({{1.8f, 0, 10}, {1.7f, 0, 10}, {-3, 0, 10}, {0, 5, 10}}, rest);
    EXPECT_EQ(hits, (std::vector<Transform*>{aids[2]->transform(), aids[1]->transform(), aids[0]->transform()}));
    EXPECT_EQ(rest, (std::vector<Vector3>{{0, 5, 10}}));
    EXPECT_TRUE(area->allHit());
    // Being hit deactivates an aid, which is what keeps it from being given out twice.
    EXPECT_FALSE(aids[0]->isActive());
}

}  // namespace
}  // namespace veka::test
