/*
 * Plays a small throwing range built from an inline level text and checks it by simulated fingers
 * and keys. The fixture registers a scene whose builder makes the interface, the mission and the
 * range, loads it, then keeps pointers to the camera and the two dummies. Each test advances time
 * with RunFor or StepFrames, swipes or presses keys, and reads the result from the dummies, the
 * gauge, the log or the hit classes gathered from the mission. Waiting times are tied to the
 * seconds in the level text, so a change there moves the moments the tests look at.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "gestures/BlowgunSwipeGesture.h"
#include "gestures/KunaiSwipeGestureManager.h"
#include "gestures/OtageSwipeGestureManager.h"
#include "levels/shared/RangeScene.h"
#include "mission/GameplayManager.h"
#include "mission/JaugeManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/InputSimulator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/services/ContentFile.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/RectTransform.h"
#include "powers/SpecialPower.h"
#include "support/HeadlessFixture.h"
#include "targets/TargetLife.h"

namespace veka::test {
namespace {

// Straight throws, so that a test can aim through a dummy's head.
constexpr const char* kLevel = R"({
  "throwing": {
    "launcher": {"defaultThrowtype": "LINEAR", "amountProjectileInScene": 8},
    "pool": {"weapon": "shuriken", "count": 8},
    "spritePool": {"weapon": "spriteShuriken", "count": 4, "layerMaskHit": ["Target"]},
    "weapons": {"shuriken": {"sounds": {}}, "spriteShuriken": {"sounds": {}}},
    "range": {"camera": {"position": [0, 1.6, 0], "rotation": [4, 0, 0], "fieldOfView": 55, "main": true}}
  },
  "throwingRange": {
    "stands": [{"position": [-3, 0, 8], "upSeconds": 4, "downSeconds": 1, "delay": 0},
               {"position": [2, 0, 14], "upSeconds": 4, "downSeconds": 1, "delay": 0.5}],
    "blowgun": {"rangeBlowEnergy": [0.2, 0.4], "restSeconds": 1},
    "power": {"reloadTime": 2, "playingTime": 3}
  }
})";

class ThrowingRangeTest : public HeadlessFixture {
protected:
    // The builder given to Register fills `mission`, so that pointer is null until LoadScene has
    // run it. The camera and the dummies are looked up afterwards because the range creates them.
    ThrowingRangeTest() {
        sim = &InputSimulator::Install(*engine);
        engine->scenes().Register(0, "range", [this](Scene& scene) {
            Scene::BuildScope scope;
            GameObject* canvas = GameObject::Create("Interface");
            canvas->AddComponent<RectTransform>();
            canvas->AddComponent<Canvas>();
            canvas->AddComponent<GraphicRaycaster>();
            mission = GameObject::Create("Mission")->AddComponent<GameplayManager>();
            // Hit classes are kept in the order they arrive, and tests compare the whole vector,
            // so an extra or a lost report fails as surely as a wrong one.
            mission->onHitReport.AddListener([this](const HitReport& r) { reports.push_back(r.hitClass); });
            const ContentFile file = ContentFile::Parse(kLevel, "levels/range-test.json");
            BuildThrowingRange(scene, file.root()["throwing"], ThrowingRangeLayout::Read(file.root()["throwingRange"]),
                               *mission, *canvas->transform());
        });
        engine->scenes().LoadScene(0);
        Step();
        camera = Camera::main();
        EXPECT_NE(camera, nullptr);
        // The order of names fixes the indices used below: dummies[0] is the near stand at z 8
        // with no delay, dummies[1] the far one at z 14 that starts half a second late.
        for (const char* name : {"Stand1", "Stand2"})
            dummies.push_back(GameObject::Find(name)->GetComponentInChildren<TargetLife>());
    }

    // A failed EXPECT in the constructor does not stop the test, so the fatal check is here,
    // before a body can use the camera.
    void SetUp() override { ASSERT_NE(camera, nullptr); }
    Transform* Head(const TargetLife* dummy) const { return dummy->transform()->Find("Head"); }
    /// A flick whose straight throw from under the finger passes through `point`.
    void FlickThrough(const SwipeGestureManager& swipe, const Vector3& point) {
        const Vector3 at = camera->WorldToScreenPoint(point);
        // The finger starts in the target's own column, 150 pixels below the lower of the target
        // and the swipe's start line. That line is a fraction of the height, taken here as 1080
        // pixels: a line at 0.5 is 540, so a target at 700 gives a start at 390.
        const Vector2 from(at.x, std::min(at.y, swipe.startSwipeLine.y * 1080.f) - 150.f);
        float best = 1e9f, bestY = 0.f;
        // Tries end heights two pixels apart, from 100 pixels above the start to the top of the
        // screen, and keeps the one whose throw passes nearest to the point.
        for (float y = from.y + 100.f; y < 1080.f; y += 2.f) {
            const Vector3 s = swipe.GetScreenPointToWorld(swipe.GetStartTouchWorld(from));
            const Vector3 e = swipe.GetWorldPositionOnPlane({at.x, y, camera->nearClipPlane}, 0.f);
            const Vector3 d = glm::normalize(e - s);
            // With a unit direction, the length of the cross product is the point's distance from
            // the line. For an offset of (3, 4, 0) and a direction of (1, 0, 0) it is 4.
            const float miss = glm::length(glm::cross(point - s, d));
            if (miss < best) best = miss, bestY = y;
        }
        sim->Swipe(from, {at.x, bestY}, 0.2f);
    }

    InputSimulator* sim = nullptr;
    GameplayManager* mission = nullptr;
    Camera* camera = nullptr;
    // In stand order; the scene's objects own these, the fixture just points at them.
    std::vector<TargetLife*> dummies;
    std::vector<HitClass> reports;
};

TEST_F(ThrowingRangeTest, DummiesPopUpStayAndDropOverAndOver) {
    TargetLife* first = dummies[0];
    // 0.4 seconds lies between the two delays, 0 and 0.5, so one dummy is up and the other still
    // waits.
    RunFor(0.4f);
    EXPECT_TRUE(first->IsAppear());
    EXPECT_FALSE(dummies[1]->IsAppear());  // its stand waits half a second
    const float up = first->transform()->localPosition().y;
    // 4.7 seconds in all: past the 4 seconds up and inside the 1 second down.
    RunFor(4.3f);
    EXPECT_TRUE(first->IsDisappear());
    EXPECT_LT(first->transform()->localPosition().y, up - 2.f);
    // Dropping at the end of its turn must not count as being hit.
    EXPECT_FALSE(first->IsDead());
    // 5.7 seconds in all, which is 0.7 into the second five-second round.
    RunFor(1.f);
    EXPECT_TRUE(first->IsAppear());
    Time::timeScale = 0.f;  // paused: the stands stand still
    RunFor(10.f);
    EXPECT_TRUE(first->IsAppear());
}

TEST_F(ThrowingRangeTest, ADummysPictureCoversItsHitAreasAndShowsOnlyAboveItsStandsGround) {
    RunFor(0.4f);
    for (TargetLife* dummy : dummies) {
        Transform* root = dummy->transform();
        const SpriteRenderer* picture = root->Find("Picture")->GetComponent<SpriteRenderer>();
        ASSERT_TRUE(picture && picture->sprite);
        EXPECT_FALSE(picture->sprite->texture()->isPlaceholder());
        EXPECT_EQ(picture->maskInteraction, SpriteMaskInteraction::VisibleInsideMask);
        const Vector3 centre = picture->transform()->position();
        // One scale factor serves both axes, so the picture is taken to be scaled evenly.
        const Vector2 size = picture->size() * picture->transform()->lossyScale().x;
        // The bounds start inside out, so the first hit area replaces all four; after the loop
        // they frame the legs, body and head together.
        float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
        for (const char* part : {"Legs", "Body", "Head"}) {
            const Transform* area = root->Find(part);
            // The collider's size is added to the world position without scale or centre offset,
            // which holds as long as the hit areas have neither.
            const Vector3 half = area->GetComponent<BoxCollider>()->size() * 0.5f;
            left = std::min(left, area->position().x - half.x), right = std::max(right, area->position().x + half.x);
            bottom = std::min(bottom, area->position().y - half.y), top = std::max(top, area->position().y + half.y);
        }
        EXPECT_NEAR(centre.x - size.x / 2, left, 0.02f);
        EXPECT_NEAR(centre.x + size.x / 2, right, 0.02f);
        EXPECT_NEAR(centre.y - size.y / 2, bottom, 0.02f);
        EXPECT_NEAR(centre.y + size.y / 2, top, 0.02f);
        // The room it shows in starts at its stand's ground, behind the board.
        Transform* stand = root->parent();
        const Transform* reveal = stand->Find("Reveal");
        ASSERT_TRUE(reveal && reveal->GetComponent<SpriteMask>());
        EXPECT_FLOAT_EQ(reveal->position().y, stand->position().y);
        const Transform* cover = stand->Find("Cover");
        // The camera stands at z 0 and the stands at z 8 and 14, so a smaller z is nearer the
        // player: the board hides what is behind it.
        EXPECT_LT(cover->position().z, root->position().z);
        ASSERT_TRUE(cover->Find("Picture") && cover->Find("Picture")->GetComponent<SpriteRenderer>());
    }
    // Dropped, the head is below the board's top edge.
    RunFor(4.3f);
    const Transform* cover = dummies[0]->transform()->parent()->Find("Cover");
    const float coverTop = cover->position().y + cover->GetComponent<BoxCollider>()->size().y / 2;
    const Transform* head = Head(dummies[0]);
    EXPECT_LT(head->position().y + head->GetComponent<BoxCollider>()->size().y / 2, coverTop);
}

TEST_F(ThrowingRangeTest, AShurikenInTheHeadDropsTheDummyAndEveryThrowReachesTheMission) {
    // The far dummy starts after 0.5 seconds, so at 1 second it is up and stays up long enough for
    // the throw.
    RunFor(1.f);
    auto* swipe = OtageSwipeGestureManager::Instance();
    ASSERT_TRUE(swipe && swipe->isActiveAndEnabled());
    TargetLife* far = dummies[1];
    ASSERT_TRUE(far->IsAppear());
    FlickThrough(*swipe, Head(far)->position());
    RunFor(1.5f);
    // Exactly one report: the flight through the head must not also count for another hit area.
    EXPECT_EQ(reports, std::vector<HitClass>{HitClass::MAJOR});
    EXPECT_TRUE(far->IsDead());
    RunFor(0.5f);
    EXPECT_LT(far->transform()->localPosition().y, 0.f);  // dropped behind its cover

    sim->Swipe({1700, 200}, {1750, 700}, 0.2f);  // wide of every dummy
    // A throw that meets no dummy is still reported, as DEFAULT, and is given longer to come in
    // than the hit was.
    RunFor(3.f);
    EXPECT_EQ(reports, (std::vector<HitClass>{HitClass::MAJOR, HitClass::DEFAULT}));
}

TEST_F(ThrowingRangeTest, TheBlowgunChosenByItsKeyShowsItsGaugesAndPutsADummyDown) {
    sim->Key(KeyCode::Alpha3, true);
    sim->Key(KeyCode::Alpha3, false);
    RunFor(1.f);
    auto* blowgun = BlowgunSwipeGesture::Instance();
    ASSERT_TRUE(blowgun->isActiveAndEnabled());
    // Choosing a weapon must switch the other gestures off, or one swipe would launch from several
    // of them.
    EXPECT_FALSE(OtageSwipeGestureManager::Instance()->isActiveAndEnabled());
    EXPECT_FALSE(KunaiSwipeGestureManager::Instance()->isActiveAndEnabled());
    GameObject* gauge = GameObject::Find("BreathGauge");
    ASSERT_NE(gauge, nullptr);
    EXPECT_NE(GameObject::Find("PowerButton"), nullptr);

    TargetLife* near = dummies[0];
    ASSERT_TRUE(near->IsAppear());
    // Aims 0.8 above the dummy's root, and the swipe ends on that very screen point.
    const Vector3 at = camera->WorldToScreenPoint(near->transform()->position() + Vector3(0, 0.8f, 0));
    sim->Swipe({at.x, 150.f}, {at.x, at.y}, 0.2f);
    // Shorter than the blowgun's one second of rest, so the gauge can still be seen below full;
    // the further second below lets it fill again.
    RunFor(0.6f);
    EXPECT_EQ(reports, std::vector<HitClass>{HitClass::MAJOR});
    EXPECT_TRUE(near->IsDead());
    EXPECT_LT(blowgun->jauge->GetValue(), 1.f);
    RunFor(1.f);
    EXPECT_EQ(blowgun->jauge->GetValue(), 1.f);  // rested: the breath is back

    sim->Key(KeyCode::Alpha1, true);
    sim->Key(KeyCode::Alpha1, false);
    StepFrames(2);
    // Leaving the blowgun must take its gauge away, so that Find no longer returns it.
    EXPECT_EQ(GameObject::Find("BreathGauge"), nullptr);
    EXPECT_TRUE(OtageSwipeGestureManager::Instance()->isActiveAndEnabled());
}

TEST_F(ThrowingRangeTest, ThePowerChargesFromThePlayAndItsKeyGivesFreeBreath) {
    sim->Key(KeyCode::Alpha3, true);
    sim->Key(KeyCode::Alpha3, false);
    auto* power = GameObject::Find("InfiniteBreath")->GetComponent<SpecialPower>();
    // Just past the power's reload time of 2 seconds.
    RunFor(2.2f);
    ASSERT_TRUE(power->IsActive());
    sim->Key(KeyCode::Space, true);
    sim->Key(KeyCode::Space, false);
    StepFrames(2);
    ASSERT_TRUE(power->IsPlaying());
    // Emptied so that the count below concerns this one dart.
    log->Clear();
    sim->Swipe({300, 150}, {300, 900}, 0.2f);
    RunFor(0.5f);
    // Half a second is too short for a spent breath to return after a rest of one second, so a
    // full gauge means the power paid for the dart.
    EXPECT_EQ(BlowgunSwipeGesture::Instance()->jauge->GetValue(), 1.f);
    EXPECT_EQ(log->Count("MinorMissed"), 1u);  // a dart into nothing
}

TEST_F(ThrowingRangeTest, AMissingLevelFileLeavesTheSceneWithoutARange) {
    Scene* scene = engine->scenes().GetActiveScene();
    // Counted before the call to show that a failed build leaves no half-made objects behind.
    const size_t before = scene->objectCount();
    EXPECT_FALSE(BuildThrowingRange(*scene, "levels/no-such-range.json", *mission, *GameObject::Find("Interface")->transform()));
    EXPECT_EQ(scene->objectCount(), before);
    EXPECT_TRUE(log->Contains("No throwing range in this scene"));
}

}  // namespace
}  // namespace veka::test
