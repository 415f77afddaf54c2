/*
 * Plays the footbridge and waterfall bow missions through the simulated pointer, and checks the
 * bow, its tutorial, its power and the scenery on the way. Play builds a tournament in an empty
 * menu scene, picks the mission, loads its scene and fetches the objects the tests work with.
 * Visible finds a target clear of the controls, Shoot locks the cross on it and draws, and
 * PlayToTheEnd repeats the two until the mission ends. Two tests open a scene without Play,
 * because they look at the tutorial that Play dismisses. Allocation counts are taken only around
 * stretches of frames that should be steady.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#define VEKA_ALLOCATION_COUNTER_ELSEWHERE  // replaced in OtageTest.cpp
#include "gestures/BowDraw.h"
#include "gestures/BowJoystickGesture.h"
#include "gestures/BowTutorial.h"
#include "effects/SpriteAnimation.h"
#include "effects/WavesAnimation.h"
#include "levels/cascade/CascadeAdaptUI.h"
#include "levels/cascade/CascadeManager.h"
#include "levels/cascade/CascadeScene.h"
#include "levels/passerelle/PasserelleManager.h"
#include "levels/passerelle/PasserelleScene.h"
#include "mission/Chronometer.h"
#include "mission/GameplayManager.h"
#include "mission/Tutorial.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/InputSimulator.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/Localization.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenRect.h"
#include "popups/Popup.h"
#include "powers/ChainArrow.h"
#include "powers/TargetListPower.h"
#include "support/AllocationCounter.h"
#include "support/HeadlessFixture.h"
#include "targets/Target.h"
#include "throwing/Projectile3D.h"
#include "throwing/ThrowSimulation.h"
#include "tournament/GameManager.h"
#include "tournament/Player.h"
#include "tournament/TournamentContent.h"

namespace veka::test {
namespace {

constexpr int kMenu = 0, kPasserelle = 9, kCascade = 10;
constexpr uint32_t kBowCompetition = 1;

/// A tournament's bow missions played to their end with taps and draws, as a player would.
class BowMissionTest : public HeadlessFixture {
protected:
    BowMissionTest() {
        sim = &InputSimulator::Install(*engine);
        Localization::LoadLanguages();
        Localization::SetCurrentLanguage("en");
        AnimationSystem::Install(*engine);
        Popup::RegisterAnimationEvents();
        // The menu is an empty scene: somewhere to create the GameManager before a mission scene
        // is loaded.
        engine->scenes().Register(kMenu, "menu", [](Scene&) {});
        engine->scenes().Register(kPasserelle, "PASSERELLE", [](Scene& s) { BuildPasserelleScene(s); });
        engine->scenes().Register(kCascade, "CASCADE", [](Scene& s) { BuildCascadeScene(s); });
    }

    void Play(uint32_t missionId, int scene, uint32_t character = 0) {
        // Loaded once and shared by later calls of Play, whichever test makes them.
        static const TournamentContent content = TournamentContent::Load();
        engine->scenes().LoadScene(kMenu);
        Step();
        game = GameObject::Create("GameManager")->AddComponent<GameManager>();
        game->ApplyContent(content);
        game->gameType = GameType::TOURNAMENT;
        game->ResetStartGame();
        // The human takes the chosen character and the loop below gives each remaining one to a
        // bot, so no character is played twice.
        game->AddPlayer(character, PlayerType::HUMAN);
        for (const Character& c : content.characters)
            if (c.id != character) game->AddPlayer(c.id, PlayerType::BOT);
        game->SelectFirstPlayer();
        game->SelectCompetition(kBowCompetition);
        // The mission is chosen before its scene loads. Missions 0 and 2 share the footbridge and
        // 1, 3 and 4 the waterfall, so the scene number alone does not say which is played.
        game->RunMission(missionId);
        Step();
        engine->scenes().LoadScene(scene);
        Step();
        gameplay = GameplayManager::Current();
        ASSERT_NE(gameplay, nullptr);
        // As the start tutorial's button does.
        if (!gameplay->gameStarted()) {
            if (gameplay->_startTutorial) gameplay->_startTutorial->Hide();
            gameplay->PlayGame();
        }
        // These objects belong to the scene just loaded, so they are looked up after every load.
        // The names must exist, since the results are used unchecked.
        bow = GameObject::Find("BowGesture")->GetComponent<BowJoystickGesture>();
        draw = GameObject::Find("Draw")->GetComponent<BowDraw>();
        camera = Camera::main();
        ASSERT_NE(camera, nullptr);
    }

    /// A target in play that stands clear of the controls, on screen.
    bool Visible(const std::vector<Ref<Target>>& pool, Vector2& at) const {
        const float w = float(Screen::width), h = float(Screen::height);
        // The first suitable target wins, and `at` is left untouched when there is none. On a
        // screen of 1920 by 1080, x must lie between 380 and 1540 and y between 360 and 900; a z
        // above 0 rules out points behind the camera.
        for (const Ref<Target>& t : pool) {
            if (!t || t->IsDead()) continue;
            const Vector3 p = camera->WorldToScreenPoint(t->autoTarget->position());
            if (p.z > 0.f && p.x > 380.f && p.x < w - 380.f && p.y > 360.f && p.y < h - 180.f) {
                at = {p.x, p.y};
                return true;
            }
        }
        return false;
    }

    /// Taps the target to lock the cross on it, then draws as far as the cross is high and lets go.
    void Shoot(Vector2 at) {
        sim->Tap(at);
        RunFor(0.5f);
        // Without a lock there is no shot: the method returns without drawing and `shots` stays as
        // it was.
        if (!bow->Locked()) return;
        // The power that lands on the cross equals its height as a share of the screen, and this
        // turns it into pixels of pull. A cross at half the height gives 0.5 * 0.5, a quarter of
        // drawPixels.
        const float pull = bow->CrossPosition().y / float(Screen::height) * 0.5f * draw->drawPixels;
        const Vector2 from = draw->GetComponent<RectTransform>()->GetScreenRect().center();
        sim->Press(0, from);
        // The pull goes leftwards in six equal moves a frame apart, so the button sees a drag and
        // not a jump. The moves are only queued here; the loop on busy() plays them.
        for (int i = 1; i <= 6; ++i) {
            sim->WaitFrames(1);
            sim->Move(0, from - Vector2(pull * float(i) / 6.f, 0.f));
        }
        sim->WaitFrames(1);
        sim->Release(0, from - Vector2(pull, 0.f));
        while (sim->busy()) Step();
        ++shots;
        // Leaves the arrow time to land and the bow time to be ready before the caller looks for
        // the next target.
        RunFor(0.9f);
    }

    // A template because it needs nothing of the two managers but a `_poolTargets` list. The 400
    // tries bound the loop if the mission never ends, and the callers then fail on isEnding.
    template <class Manager>
    void PlayToTheEnd(Manager* manager) {
        for (int tries = 0; tries < 400 && !gameplay->isEnding; ++tries) {
            Vector2 at;
            if (Visible(manager->_poolTargets, at)) Shoot(at);
            else RunFor(0.25f);
        }
    }

    int32_t HumanScore(uint32_t missionId) const {
        auto human = game->GetPlayer(0);
        // With no player the result is -1, which cannot pass for a score in the tests that expect
        // more than 0.
        return human ? human->GetMissionScore(MissionType::BOW, missionId) : -1;
    }

    InputSimulator* sim = nullptr;
    GameManager* game = nullptr;
    // This pointer and the next three refer to the loaded mission scene. Play sets them again
    // after each load, and they stay null in tests that do not call it.
    GameplayManager* gameplay = nullptr;
    BowJoystickGesture* bow = nullptr;
    BowDraw* draw = nullptr;
    Camera* camera = nullptr;
    // Counts the draws released, not the hits. Each test starts at 0, as gtest builds a new
    // fixture for it.
    int shots = 0;
};

TEST_F(BowMissionTest, AFootbridgeOpenedOnItsOwnShowsTheBowOnItsTutorial) {
    static const TournamentContent content = TournamentContent::Load();
    engine->scenes().LoadScene(kMenu);
    Step();
    game = GameObject::Create("GameManager")->AddComponent<GameManager>();
    // Only the content is applied: no players, competition or mission. The discipline's picture
    // must therefore come out right without a tournament under way.
    game->ApplyContent(content);
    engine->scenes().LoadScene(kPasserelle);
    StepFrames(3);
    const Image* discipline = GameObject::Find("Discipline")->GetComponent<Image>();
    ASSERT_NE(discipline, nullptr);
    EXPECT_EQ(discipline->sprite, game->GetPictureMissionType(MissionType::BOW));
}

TEST_F(BowMissionTest, TheStartTutorialDemonstratesTheLockAndTheDrawFromItsFirstPage) {
    static const TournamentContent content = TournamentContent::Load();
    for (int scene : {kPasserelle, kCascade}) {
        engine->scenes().LoadScene(kMenu);
        Step();
        game = GameObject::Create("GameManager")->AddComponent<GameManager>();
        game->ApplyContent(content);
        engine->scenes().LoadScene(scene);
        StepFrames(3);
        const Tutorial* tutorial = GameplayManager::Current()->_startTutorial.Get();
        ASSERT_NE(tutorial, nullptr) << scene;
        ASSERT_TRUE(tutorial->gameObject()->activeInHierarchy()) << scene;
        // The demonstration has to show on the very first page, so the tutorial is left where it
        // opened.
        EXPECT_EQ(tutorial->currentStep(), 0) << scene;
        GameObject* demo = GameObject::Find("Demonstration");
        ASSERT_TRUE(demo && demo->activeInHierarchy()) << scene;
        auto* cursor = demo->GetComponent<BowTutorial>();
        const Vector3 target = Camera::main()->WorldToScreenPoint(cursor->targetTransform->position());
        EXPECT_TRUE(cursor->targetTransform->gameObject()->activeInHierarchy()) << scene;
        // The target stands beside the tutorial's sheet, on the screen.
        EXPECT_GT(target.z, 0.f);
        EXPECT_LT(target.x, 0.25f * float(Screen::width)) << scene;
        // Compares screen positions to within one pixel and ignores the depth that
        // WorldToScreenPoint puts in z.
        auto near = [](Vector2 a, Vector3 b) { return glm::length(a - Vector2(b.x, b.y)) < 1.f; };
        EXPECT_TRUE(near(cursor->handTransform->GetScreenPosition(), target)) << scene;
        // The cross sets off from the centre, glides onto the target; then the hand draws on the button.
        RunFor(1.1f);
        EXPECT_TRUE(cursor->simulateCursor) << scene;
        // About 2.6 seconds in, the cursor phase is over: the cross has reached the target, and
        // the hand has left it for the button.
        RunFor(1.5f);
        EXPECT_FALSE(cursor->simulateCursor) << scene;
        EXPECT_TRUE(near(cursor->cursorTransform->GetScreenPosition(), target)) << scene;
        const Vector2 button = cursor->buttonTransform->GetScreenPosition();
        EXPECT_TRUE(near(cursor->handTransform->GetScreenPosition(), {button.x, button.y, 0.f})) << scene;
        EXPECT_TRUE(cursor->tutorialGameplay->GetCurrentAnimatorStateInfo(0).IsName("Charge")) << scene;
        // Then it rests on the charged draw, a still screen, until the pointer moves: it plays again, allocating nothing.
        {
            // The count covers the rest, the wake-up and the start of the replay. The checks
            // between the runs fall inside it too, so what they call must not allocate either.
            AllocationCounter counter;
            RunFor(1.5f);
            EXPECT_TRUE(cursor->resting()) << scene;
            RunFor(1.f);
            EXPECT_TRUE(cursor->resting()) << scene;
            EXPECT_TRUE(near(cursor->handTransform->GetScreenPosition(), {button.x, button.y, 0.f})) << scene;
            EXPECT_TRUE(cursor->tutorialGameplay->GetCurrentAnimatorStateInfo(0).IsName("Charge")) << scene;
            // Five pixels are enough to end the rest. After 1.1 seconds the replay is in its
            // cursor phase again, just as it was 1.1 seconds into the first showing.
            Input::SetMousePosition(Input::mousePosition() + Vector2(5, 0));
            RunFor(1.1f);
            EXPECT_FALSE(cursor->resting()) << scene;
            EXPECT_TRUE(cursor->simulateCursor) << scene;
            EXPECT_EQ(counter.allocations(), 0) << scene;
        }
        // Play starts: the demonstration and its target go.
        GameplayManager* mission = GameplayManager::Current();
        mission->_startTutorial->Hide();
        mission->PlayGame();
        Step();
        EXPECT_FALSE(demo->activeInHierarchy()) << scene;
        EXPECT_FALSE(cursor->targetTransform->gameObject()->activeInHierarchy()) << scene;
    }
}

TEST_F(BowMissionTest, TheFootbridgeIsWonWithDrawsAndItsScoreRecorded) {
    Play(0, kPasserelle);
    auto* manager = PasserelleManager::Instance();
    ASSERT_NE(manager, nullptr);
    // The zoom and its controls only for a ninja strong with the bow.
    const bool archer = game->Characters()[0].Force() == MissionType::BOW;
    // Find gives null for an object the scene did not build, so the five lines ask for all of
    // these objects or none, depending on the character's strength.
    EXPECT_EQ(GameObject::Find("ZoomBow") != nullptr, archer);
    EXPECT_EQ(GameObject::Find("Zoom") != nullptr, archer);
    EXPECT_EQ(GameObject::Find("ChainArrowStaging") != nullptr, archer);
    EXPECT_EQ(GameObject::Find("ChainArrow") != nullptr, archer);
    EXPECT_EQ(GameObject::Find("Chain") != nullptr, archer);
    PlayToTheEnd(manager);
    ASSERT_TRUE(gameplay->isEnding);
    // Targets leave the pool as they are struck. An empty pool tells a win from an ending by the
    // clock, which would leave some behind.
    EXPECT_TRUE(manager->_poolTargets.empty()) << "won, not out of time";
    EXPECT_GT(shots, 0);
    EXPECT_GT(HumanScore(0), 0);
    // The score in the tournament must be the one the mission itself added up, with nothing lost
    // or counted twice on the way.
    EXPECT_EQ(HumanScore(0), gameplay->GetTotalScore());
}

TEST_F(BowMissionTest, TheVolleyOfABowStrongNinjaStrikesTheVisibleTargets) {
    // `archer` points into this content, so it has to stay alive until Play has read the id.
    const TournamentContent content = TournamentContent::Load();
    const Character* archer = nullptr;
    for (const Character& c : content.characters)
        if (c.Force() == MissionType::BOW) archer = &c;
    ASSERT_NE(archer, nullptr);
    Play(0, kPasserelle, archer->id);
    GameObject* button = GameObject::Find("Chain");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->activeInHierarchy());
    GameObject* powerObject = GameObject::Find("ChainArrow");
    ASSERT_NE(powerObject, nullptr);
    auto* power = powerObject->GetComponent<ChainArrow>();
    ASSERT_NE(power, nullptr);
    EXPECT_FALSE(power->Targets().empty());
    auto* bowLook = GameObject::Find("BowPicture")->GetComponent<Animator>();
    ASSERT_NE(bowLook, nullptr);
    // Copies the state's name at the moment of the call, so each check sees the animator as it is
    // then.
    auto state = [bowLook] { return *bowLook->GetCurrentAnimatorStateInfo(0).stateName; };
    std::vector<bool> visibleShots;
    // Visibility is noted as each shot leaves. Checked after the volley, it would be wrong for
    // targets that had moved or been struck since.
    power->onShot.AddListener([&visibleShots](Transform* t) { visibleShots.push_back(TargetListPower::Visible(t)); });
    int ends = 0;
    power->onVolleyEnd.AddListener([&ends] { ++ends; });

    // A short reload makes the power ready within 0.3 seconds instead of after its normal wait.
    power->reloadTime = 0.1f;
    power->Reload();
    RunFor(0.3f);
    ASSERT_TRUE(power->IsActive());
    // Set back to a long time before Play, so that the reload following the volley is still
    // running when the last line checks it.
    power->reloadTime = 30.f;
    power->Play();
    RunFor(0.1f);
    // The bow leaves its idle state only on "ChargeSpell"; the first shot follows at once.
    EXPECT_TRUE(state() == "Charged" || state() == "Hit") << state();
    EXPECT_FALSE(bow->CanThrow()) << "the bow is blocked during the volley";
    // Long enough for the largest volley, one interval for each arrow, plus a second for the end
    // event and the return to Idle.
    RunFor(power->secondBetweenThrow * float(power->amountThrowKunai) + 1.f);
    ASSERT_FALSE(visibleShots.empty());
    // amountThrowKunai is an upper limit here, not an exact number of shots.
    EXPECT_LE(int(visibleShots.size()), power->amountThrowKunai);
    for (bool visible : visibleShots) EXPECT_TRUE(visible);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(state(), "Idle") << "back on UnchargeSpell";
    EXPECT_TRUE(bow->CanThrow());
    EXPECT_FALSE(power->IsPlaying());
    EXPECT_TRUE(power->IsReloading());
}

TEST_F(BowMissionTest, TheWaterfallIsWonWithDrawsAndItsScoreRecorded) {
    Play(1, kCascade);
    auto* manager = CascadeManager::Instance();
    ASSERT_NE(manager, nullptr);
    // The hidden card placed for a phone screen (the test screen is 16:9).
    GameObject* card = GameObject::Find("LuckyCard");
    ASSERT_NE(card, nullptr);
    ASSERT_NE(card->GetComponent<CascadeAdaptUI>(), nullptr);
    EXPECT_EQ(card->GetComponent<RectTransform>()->anchoredPosition, Vector2(110, 120));
    PlayToTheEnd(manager);
    ASSERT_TRUE(gameplay->isEnding);
    EXPECT_TRUE(manager->_poolTargets.empty()) << "won, not out of time";
    EXPECT_GT(HumanScore(1), 0);
    EXPECT_EQ(HumanScore(1), gameplay->GetTotalScore());
}

TEST_F(BowMissionTest, ThePoolsWavesSpreadOneAfterAnotherAllThroughTheMission) {
    Play(1, kCascade);
    GameObject* pool = GameObject::Find("PoolWaves");
    ASSERT_NE(pool, nullptr);
    auto* waves = pool->GetComponent<WavesAnimation>();
    ASSERT_NE(waves, nullptr);
    ASSERT_GE(waves->waves.size(), 4u);
    // One counter for each wave. The vector gets its full size before the listeners are added,
    // since they keep a reference to it and an index into it.
    std::vector<int> started(waves->waves.size(), 0);
    for (size_t i = 0; i < waves->waves.size(); ++i)
        waves->waves[i]->OnStart.AddListener([&started, i] { ++started[i]; });
    int shown = 0;
    for (int f = 0; f < 60 * 12; ++f) {
        Step();
        // Summed over waves as well as frames: two waves showing in the same frame add 2.
        for (const auto& w : waves->waves) shown += w->gameObject()->activeSelf() ? 1 : 0;
    }
    // A second start shows that a wave is used again, so the pool does not fall still after one
    // round.
    for (size_t i = 0; i < started.size(); ++i) EXPECT_GE(started[i], 2) << "wave " << i;
    EXPECT_GT(shown, 60 * 6) << "a wave is on the water most of the time";
}

TEST_F(BowMissionTest, StrikingTheHourglassGrantsTheModesBonusTime) {
    Play(0, kPasserelle);
    GameObject* hourglass = GameObject::Find("Bob");
    ASSERT_NE(hourglass, nullptr);
    RunFor(1.f);
    const Vector3 at = camera->WorldToScreenPoint(hourglass->transform()->position());
    // The cross is placed directly, without the tap and lock, because the hourglass is aimed at by
    // its own position and not picked from the pool.
    bow->SetCrossPosition({at.x, at.y});
    // Read before the throw, so the flight time counts against the bonus. From 50 seconds with a
    // bonus of 10, the clock should show 59 a second later.
    const float before = gameplay->chronometer->CurrentTime();
    // The power is the aimed height over the screen's height, the same rule Shoot follows in
    // pixels of pull.
    bow->ThrowProjectile(at.y / float(Screen::height));
    RunFor(1.f);
    // The authored bonus of the tournament's mode (APPRENTI: 10 s) less the second of flight.
    const float bonus = std::array{10.f, 7.f, 5.f}[size_t(game->difficultyType)];
    EXPECT_NEAR(gameplay->chronometer->CurrentTime(), before + bonus - 1.f, 0.1f);
    // And it has turned over.
    EXPECT_NEAR(hourglass->transform()->Find("Picture")->localEulerAngles().z, 180.f, 0.5f);
}

// The bow turns to the point of the aiming surface under the cross, wherever the cross is put.
TEST_F(BowMissionTest, TheBowFacesThePointUnderTheCrossWhereverItGoes) {
    for (const auto& [id, scene] : {std::pair<uint32_t, int>{0, kPasserelle}, {1, kCascade}}) {
        Play(id, scene);
        Transform* bowRoot = GameObject::Find("Bow")->transform();
        const float w = float(Screen::width), h = float(Screen::height);
        float sideways[2] = {0.f, 0.f};
        int k = 0;
        // One cross on the left and one on the right, at different heights, so a bow that never
        // turned could not satisfy both.
        for (const Vector2 cross : {Vector2(0.25f * w, 0.6f * h), Vector2(0.75f * w, 0.45f * h)}) {
            bow->SetCrossPosition(cross);
            // The bow turns during a frame, so one must run between moving the cross and reading
            // its direction.
            Step();
            RaycastHit hit;
            // The mask lets the ray hit only the ProjectionPlane layer. Scenery or a target in
            // front would otherwise give a nearer point than the aiming surface.
            ASSERT_TRUE(Physics::Raycast(camera->ScreenPointToRay({cross, 0.f}), hit, 1000.f, 1 << Layers::ProjectionPlane));
            const Vector3 toAim = glm::normalize(hit.point - bowRoot->position());
            // Both vectors have length 1, so the dot product is the cosine of the angle between
            // them; 0.9999 allows about 0.8 degrees.
            EXPECT_GT(glm::dot(bowRoot->forward(), toAim), 0.9999f) << "scene " << scene << ", cross " << k;
            sideways[k++] = bowRoot->forward().x;
        }
        EXPECT_LT(sideways[0], -0.1f);
        EXPECT_GT(sideways[1], 0.1f);
    }
}

// The lanterns hung from the windmill's sails go round with them and hang straight down all the way.
TEST_F(BowMissionTest, TheLanternsOnTheTurningSailsHangStraightDown) {
    Play(0, kPasserelle);
    Transform* sails = GameObject::Find("WindmillSails")->transform();
    Transform* hook = sails->Find("Hook1");
    ASSERT_NE(hook, nullptr);
    const Vector3 start = hook->position();
    float turned = 0.f;
    for (int f = 0; f < 90; ++f) {
        Step();
        // Keeps the greatest distance from the start, as a hook going round can be close to where
        // it began on the last frame.
        turned = std::max(turned, glm::length(hook->position() - start));
        const Vector3 up = hook->up();
        EXPECT_NEAR(up.y, 1.f, 1e-3f) << "frame " << f;
    }
    EXPECT_GT(turned, 1.f) << "the hook goes round with the sails";
    // The sails themselves must have tilted, by roughly 29 degrees or more for a difference of
    // 0.5. Otherwise an upright hook would prove nothing.
    EXPECT_GT(glm::length(sails->up() - Vector3(0, 1, 0)), 0.5f);
}

// Every target of every bow mission, wherever its motion takes it, stays clear of the aiming stick and the
// draw button.
TEST_F(BowMissionTest, NoTargetPassesOverTheControls) {
    const std::pair<uint32_t, int> missions[] = {{0, kPasserelle}, {2, kPasserelle}, {1, kCascade}, {3, kCascade}, {4, kCascade}};
    for (const auto& [id, scene] : missions) {
        Play(id, scene);
        // The control areas are read once for each mission, as the stick and button keep their
        // place while the targets move.
        const ScreenRect controls[] = {GameObject::Find("Joystick")->GetComponent<RectTransform>()->GetScreenRect(),
                                       draw->GetComponent<RectTransform>()->GetScreenRect()};
        // Covers 1440 frames and looks at one in six, 240 looks for each mission.
        for (int frame = 0; frame < 60 * 24; frame += 6) {
            StepFrames(6);
            for (const Ref<Component>& c : gameplay->targets) {
                // The list holds general components. The cast gives null for an empty reference or
                // another type, and both are skipped.
                auto* target = dynamic_cast<Target*>(c.Get());
                if (!target || !target->gameObject()->activeInHierarchy()) continue;
                auto* face = target->GetComponentInChildren<SpriteRenderer>();
                if (!face) continue;
                Vector3 corners[4];
                face->WorldCorners(corners);
                // The bounds start inside out, so the first corner sets both. They become the
                // upright screen rectangle around the picture, even when it is turned.
                Vector2 lo(1e9f), hi(-1e9f);
                for (const Vector3& w : corners) {
                    const Vector3 p = camera->WorldToScreenPoint(w);
                    lo = glm::min(lo, Vector2(p)), hi = glm::max(hi, Vector2(p));
                }
                for (const ScreenRect& r : controls) {
                    // Two rectangles overlap only if they do so on both axes. The comparisons are
                    // strict: a picture whose left edge is at 300 does not overlap a control that
                    // ends at 300.
                    const bool overlaps = lo.x < r.x + r.width && hi.x > r.x && lo.y < r.y + r.height && hi.y > r.y;
                    ASSERT_FALSE(overlaps) << "mission " << id << ": " << target->name() << " over a control at frame " << frame;
                }
            }
        }
    }
}

TEST_F(BowMissionTest, TheReachMarkClimbsWithTheDrawAndMeetsTheCrossAtTheRightDraw) {
    Play(0, kPasserelle);
    // The nocked arrow stays out of the bow's picture until it flies.
    auto* nocked = dynamic_cast<Projectile3D*>(bow->_projectile.Get());
    ASSERT_NE(nocked, nullptr);
    EXPECT_TRUE(nocked->Renderer()->forceHidden);
    ASSERT_NE(draw->reach.Get(), nullptr);
    EXPECT_FALSE(draw->reach->gameObject()->activeSelf());
    const Vector2 cross = bow->CrossPosition();
    const float right = cross.y / float(Screen::height);  // the power that lands on the cross
    // The mark must rise with the power and pass through the cross exactly at the right one.
    // Powers well below and above it have to miss by more than 50 pixels, so a mark stuck at the
    // cross fails.
    EXPECT_LT(bow->ReachOnScreen(right * 0.3f).y, cross.y - 50.f);
    EXPECT_FLOAT_EQ(bow->ReachOnScreen(right).y, cross.y);
    EXPECT_GT(bow->ReachOnScreen(right + 0.15f).y, cross.y + 50.f);
    // Pulling from the draw button shows the mark, a little higher at each step of a short draw.
    const Vector2 from = draw->GetComponent<RectTransform>()->GetScreenRect().center();
    sim->Press(0, from);
    // Below any height on the screen, so the first step always has something to exceed.
    float last = -1.f;
    for (int i = 1; i <= 3; ++i) {
        sim->WaitFrames(2);
        // Pulls of 30, 60 and 90 pixels. The queue is played out after each one, so the mark is
        // read with that pull in effect.
        sim->Move(0, from - Vector2(30.f * float(i), 0.f));
        while (sim->busy()) Step();
        ASSERT_TRUE(draw->reach->gameObject()->activeSelf()) << i;
        const float y = draw->reach->GetScreenPosition().y;
        EXPECT_GT(y, last) << i;
        last = y;
    }
    // Ninety pixels is still short of the right draw here, so the mark has not yet climbed to the
    // cross.
    EXPECT_LT(last, cross.y);
    // Released where the last move ended, so letting go adds no pull of its own.
    sim->Release(0, from - Vector2(90.f, 0.f));
    while (sim->busy()) Step();
    Step();
    EXPECT_FALSE(draw->reach->gameObject()->activeSelf());
    EXPECT_TRUE(nocked->ThrowSimulation()->isThrowing());
    EXPECT_FALSE(nocked->Renderer()->forceHidden);
}

TEST_F(BowMissionTest, PlayFramesAllocateNothingOnceWarm) {
    Play(2, kPasserelle);
    auto* manager = PasserelleManager::Instance();
    ASSERT_NE(manager, nullptr);
    // Warm: a few shots, so that every pooled arrow, trail and routine has run once.
    for (int i = 0; i < 3; ++i) {
        Vector2 at;
        if (Visible(manager->_poolTargets, at)) Shoot(at);
        else RunFor(0.5f);
    }
    RunFor(3.f);  // the remarks of the warm-up shots gone (hiding one is not a per-frame step)
    // The ring turning, the cross locked and gliding.
    Vector2 at;
    // Waits up to 5 seconds for a target to come into the clear. If none does, the lock check
    // below fails instead of the count running on an idle bow.
    for (int i = 0; i < 20 && !Visible(manager->_poolTargets, at); ++i) RunFor(0.25f);
    sim->Tap(at);
    RunFor(0.5f);
    ASSERT_TRUE(bow->Locked());
    {
        AllocationCounter counter;
        RunFor(1.5f);
        EXPECT_EQ(counter.allocations(), 0);
    }
    // An arrow in flight to the sky, before it lands.
    bow->JoystickExecuted(nullptr, {0.f, 1.f});
    bow->ThrowProjectile(bow->CrossPosition().y / float(Screen::height));
    {
        // The counter starts after the throw, so only the frames of flight are measured and not
        // the release.
        AllocationCounter counter;
        RunFor(0.2f);
        EXPECT_EQ(counter.allocations(), 0);
    }
}

}  // namespace
}  // namespace veka::test
