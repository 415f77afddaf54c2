/*
 * Checks the two sword levels, the market of VoleurManager and the cart ride of WagonnetManager,
 * at two depths. The rule fixtures build a bare manager with just the parts its rules read and
 * call its methods directly. SwordMissions builds the real scenes: StartSwordMission sets up a
 * tournament from the menu scene, Begin loads the level and starts it, and simulated slides then
 * do the cutting. The GameManager has to exist before Begin, and it survives the scene change so
 * that recorded scores can be read afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/ButtonState.h"
#include "levels/voleur/Merchant.h"
#include "levels/voleur/VoleurManager.h"
#include "levels/voleur/VoleurScene.h"
#include "levels/shared/PathCollider.h"
#include "levels/wagonnet/WagonnetManager.h"
#include "levels/wagonnet/WagonnetScene.h"
#include "mission/CounterInterface.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/input/InputSimulator.h"
#include "platform/render/Camera.h"
#include "platform/services/Localization.h"
#include "platform/ui/Toggle.h"
#include "popups/Popup.h"
#define VEKA_ALLOCATION_COUNTER_ELSEWHERE  // replaced in OtageTest.cpp
#include "support/AllocationCounter.h"
#include "support/HeadlessFixture.h"
#include "powers/ChainSword.h"
#include "levels/voleur/VoleurDifficulty.h"
#include "levels/wagonnet/WagonnetDifficulty.h"
#include "platform/animation/Animator.h"
#include "powers/Blade.h"
#include "effects/SpriteAnimation.h"
#include "platform/render/SpriteRenderer.h"
#include "gestures/SlideSwipeGesture.h"
#include "platform/audio/AudioSource.h"
#include "services/AudioManager.h"
#include "mission/Chronometer.h"
#include "mission/Commentary.h"
#include "mission/Ending.h"
#include "platform/ui/Text.h"
#include "platform/animation/PlayableDirector.h"
#include "platform/core/Time.h"
#include "targets/Target.h"
#include "targets/TargetCutting.h"
#include "targets/ThrowTarget.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Sprite.h"
#include "tournament/GameManager.h"
#include "tournament/TournamentContent.h"

namespace veka::test {
namespace {

// ---- the rules, on bare managers ----

Mission SwordMissionRecord(uint32_t id) {
    // Gives a bare manager the score types and maximum it would otherwise get from a tournament
    // mission; both rule fixtures use it as their practice mission.
    Mission m;
    m.id = id;
    m.type = MissionType::SWORD;
    m.scoreType = {ScoreType::PRECISION, ScoreType::SPEED, ScoreType::STRENGTH};
    m.maxScore = 1000;
    return m;
}

// A market manager with a counter and five hearts but no merchants or blades, so health, counting
// and scoring can be tested by direct calls.
class VoleurRules : public HeadlessFixture {
protected:
    VoleurRules() {
        // The scope stays open until the constructor ends, so the mission, counter and hearts are
        // all attached while it lasts.
        Scene::BuildScope scope;
        manager = GameObject::Create("Voleur")->AddComponent<VoleurManager>();
        manager->practiceMission = SwordMissionRecord(0);
        counter = GameObject::Create("Counter")->AddComponent<CounterInterface>();
        manager->_counterTarget = counter;
        for (int i = 0; i < 5; ++i)
            manager->_hearthToggles.emplace_back(GameObject::Create("Heart")->AddComponent<Toggle>());
    }
    // The manager may have started by itself in the first frame; PlayGame is called only if it has
    // not.
    void Play() {
        Step();
        if (!manager->gameStarted()) manager->PlayGame();
        Step();
    }
    // Recomputes the score before reading it, so it follows the current health and slash points. A
    // result of -1 means that no strength entry exists, which a real score of 0 could not tell.
    int32_t Strength() {
        manager->CalculStrengthScore();
        const int32_t* v = manager->scores().Find(ScoreType::STRENGTH);
        return v ? *v : -1;
    }
    VoleurManager* manager = nullptr;
    CounterInterface* counter = nullptr;
};

TEST_F(VoleurRules, SlicesOfThreeAndSixScoreDouble) {
    struct Case {
        int cut;
        float points;
    };
    // Each target is worth half a point, and slices of three or six are doubled: 4 × 0.5 = 2, but
    // 3 × 0.5 × 2 = 3 and 6 × 0.5 × 2 = 6.
    for (const Case c : {Case{3, 3.f}, Case{4, 2.f}, Case{6, 6.f}, Case{1, 0.5f}}) {
        // Both totals are reset for each case, so the expected values are those of one slice.
        manager->_slashScore = 0.f;
        counter->CurrentValue(0);
        manager->UnavailableTargets(c.cut);
        EXPECT_FLOAT_EQ(manager->_slashScore, c.points) << c.cut;
        EXPECT_EQ(counter->CurrentValue(), c.cut);
    }
}

TEST_F(VoleurRules, ASliceOfFiveWithTwentySevenCutCountsThreeAndWins) {
    Play();
    // With 27 of 30 already cut, only 3 of the 5 count. They earn 3 × 0.5 = 1.5 points: the double
    // for three goes by the size of the slice, not by what was counted.
    counter->CurrentValue(27);
    manager->UnavailableTargets(5);
    EXPECT_EQ(counter->CurrentValue(), 30);
    EXPECT_FLOAT_EQ(manager->_slashScore, 1.5f);
    EXPECT_TRUE(manager->isEnding);
}

TEST_F(VoleurRules, HealthLossesTurnHeartsOffCostStrengthAndEndAtZero) {
    Play();
    manager->Hit(1.f);
    manager->Hit(1.f);
    // Health is down from 5 to 3, and the hearts go out from the end of the list: indexes 0 to 2
    // stay on, 3 and 4 are off.
    EXPECT_TRUE(manager->_hearthToggles[2]->isOn());
    EXPECT_FALSE(manager->_hearthToggles[3]->isOn());
    EXPECT_FALSE(manager->_hearthToggles[4]->isOn());
    manager->_slashScore = 15.f;
    // Three of five hearts are left, and 15 × 3/5 = 9.
    EXPECT_EQ(Strength(), 9);
    manager->Health(2.f);
    // The blow is larger than the 2 left, so health must stop at 0 instead of reaching -0.5.
    manager->Hit(2.5f);
    EXPECT_FLOAT_EQ(manager->Health(), 0.f);
    EXPECT_TRUE(manager->isEnding);
}

TEST_F(VoleurRules, ThreeHeartWidgetsCapAModeHealthOfFive) {
    // Three widgets cannot show the five hearts asked for, so once play starts both the maximum
    // and the current health are 3.
    manager->_hearthToggles.resize(3);
    manager->MaxHealth(5.f);
    Play();
    EXPECT_FLOAT_EQ(manager->MaxHealth(), 3.f);
    EXPECT_FLOAT_EQ(manager->Health(), 3.f);
}

// A ride manager with five plain targets and a known cost per miss, so passes can be reported by
// hand without a moving cart.
class WagonnetRules : public HeadlessFixture {
protected:
    WagonnetRules() {
        Scene::BuildScope scope;
        manager = GameObject::Create("Ride")->AddComponent<WagonnetManager>();
        manager->practiceMission = SwordMissionRecord(1);
        std::vector<Ref<Component>> list;
        for (int i = 0; i < 5; ++i) {
            // The raw pointers stay in the fixture for the tests, while the manager takes the list
            // of references by move.
            targets.push_back(GameObject::Create("Target")->AddComponent<Target>());
            list.emplace_back(targets.back());
        }
        manager->Targets(std::move(list));
        manager->scoringRules.scoreDecrementByMinorMiss = 10.f;
    }
    WagonnetManager* manager = nullptr;
    std::vector<Target*> targets;
};

TEST_F(WagonnetRules, OnlyUncutTargetsCostAMinorMissAndASixthPassIsIgnored) {
    Step();
    targets[1]->Dead();
    // Five targets and six passes: the sixth must neither move the index beyond 5 nor cost
    // anything. Target 1 is already cut, so the misses come to 4 × 10 = 40.
    for (int i = 0; i < 6; ++i) manager->NextTargetDisappear();
    EXPECT_EQ(manager->_idTargetSurvive, 5);
    EXPECT_FLOAT_EQ(manager->_scoreMiss, 40.f);  // four passed uncut
    for (Target* t : targets) EXPECT_TRUE(t->IsDisappear());
}

TEST_F(WagonnetRules, AWinHasAStrengthOfZero) {
    Step();
    if (!manager->gameStarted()) manager->PlayGame();
    for (Target* t : targets) t->Dead();
    manager->EndGame(EndingType::WIN);
    manager->CalculStrengthScore();
    const int32_t* strength = manager->scores().Find(ScoreType::STRENGTH);
    // Strength must be present and 0; a missing entry would be a different result.
    ASSERT_NE(strength, nullptr);
    EXPECT_EQ(*strength, 0);
}

TEST(SwordDifficulty, EachModeWritesItsHealthThrowPaceArrowAndRideSpeed) {
    struct Case {
        DifficultyMode mode;
        float health, pace, speed;
        bool arrow;
    };
    for (const Case c : {Case{DifficultyMode::APPRENTI, 5.f, 2.5f, 0.8f, true}, Case{DifficultyMode::NINJA, 4.f, 2.f, 1.f, true},
                         Case{DifficultyMode::ELITE, 3.f, 1.5f, 1.3f, false}}) {
        // Each mode gets its own engine and objects, so nothing written by the previous mode can
        // satisfy the checks.
        Engine engine;
        Scene::BuildScope scope;
        auto* voleur = GameObject::Create("Voleur")->AddComponent<VoleurManager>();
        auto* vd = voleur->gameObject()->AddComponent<VoleurDifficulty>();
        vd->voleurManager = voleur;
        // The lists follow the order of the modes: the first entry is for APPRENTI, the second for
        // NINJA and the third for ELITE.
        vd->_health = {5, 4, 3};
        vd->_secondBeetweenThrow = {2.5f, 2.f, 1.5f};
        GameObject* arrow = GameObject::Create("Arrow");
        vd->_arrowHelper = arrow;
        vd->Init(c.mode);
        EXPECT_FLOAT_EQ(voleur->MaxHealth(), c.health);
        EXPECT_FLOAT_EQ(voleur->SecondBeetweenThrow(), c.pace);
        EXPECT_EQ(arrow->activeSelf(), c.arrow);
        auto* ride = GameObject::Create("Ride")->AddComponent<WagonnetManager>();
        auto* animator = ride->gameObject()->AddComponent<Animator>();
        ride->_SceneAnimator = animator;
        auto* wd = ride->gameObject()->AddComponent<WagonnetDifficulty>();
        wd->wagonnetManager = ride;
        wd->_speedScene = {0.8f, 1.f, 1.3f};
        wd->Init(c.mode);
        EXPECT_FLOAT_EQ(ride->SpeedLevel(), c.speed);
        // The speed has to reach the animator as well as the manager's own value.
        EXPECT_FLOAT_EQ(animator->speed, c.speed);
    }
}

// ---- whole missions, played with slides ----

class SwordMissions : public HeadlessFixture {
protected:
    // The menu scene is empty; it gives StartSwordMission a place to create the GameManager before
    // a level is loaded.
    static constexpr int kMenu = 0, kVoleur = 1, kWagonnet = 2;
    SwordMissions() {
        Localization::LoadLanguages();
        Localization::SetCurrentLanguage("en");
        AnimationSystem::Install(*engine);
        Popup::RegisterAnimationEvents();
        sim = &InputSimulator::Install(*engine);
        engine->scenes().Register(kMenu, "menu", [](Scene&) {});
        engine->scenes().Register(kVoleur, "VOLEUR", [](Scene& s) { BuildVoleurScene(s); });
        engine->scenes().Register(kWagonnet, "WAGONNET", [](Scene& s) { BuildWagonnetScene(s); });
    }
    /// A tournament whose current mission is sword mission `id`, its human strong in nothing here.
    void StartSwordMission(uint32_t id) {
        // Loaded once and shared by the tests of this fixture that start a mission.
        static const TournamentContent content = TournamentContent::Load();
        engine->scenes().LoadScene(kMenu);
        Step();
        game = GameObject::Create("GameManager")->AddComponent<GameManager>();
        // Begin loads another scene, which would otherwise destroy the game along with its players
        // and current mission.
        DontDestroyOnLoad(game->gameObject());
        game->ApplyContent(content);
        game->gameType = GameType::TOURNAMENT;
        game->ResetStartGame();
        // The human joins first, and the loop then adds the remaining characters as bots, skipping
        // the one already taken.
        game->AddPlayer(human, PlayerType::HUMAN);
        for (const Character& c : content.characters)
            if (c.id != human) game->AddPlayer(c.id, PlayerType::BOT);
        game->SelectFirstPlayer();
        // The sword competition is looked up by its type because SelectCompetition wants an index
        // into this list.
        const auto competitions = game->Competitions();
        for (size_t i = 0; i < competitions.size(); ++i)
            if (competitions[i].type == MissionType::SWORD) game->SelectCompetition(uint32_t(i));
        game->RunMission(id);
        ASSERT_TRUE(game->GetCurrentMission().has_value());
    }
    void Begin(int scene) {
        engine->scenes().LoadScene(scene);
        Step();
        gameplay = GameplayManager::Current();
        ASSERT_NE(gameplay, nullptr);
        if (!gameplay->gameStarted()) gameplay->PlayGame();
    }
    /// Plays as a person would: a quick slide across every whole item in view, until the mission ends.
    void SliceUntilTheEnd(float seconds) {
        Camera* camera = Camera::main();
        ASSERT_NE(camera, nullptr);
        // Time is counted in frames of 1/60 s, so 120 s allow at most about 7200 steps before
        // giving up.
        for (float t = 0.f; t < seconds && !gameplay->isEnding; t += 1.f / 60.f) {
            Step();
            // One slide has to finish before the next is aimed, otherwise its target would have
            // moved on by the time it is played.
            if (sim->busy()) continue;
            for (TargetCutting* item : Items()) {
                if (!Whole(*item)) continue;
                // Items off the 1920 × 1080 screen are passed over, since a finger could not reach
                // them.
                const Vector3 at = camera->WorldToScreenPoint(item->transform()->position());
                if (at.x < 0.f || at.x > 1920.f || at.y < 0.f || at.y > 1080.f) continue;
                // The slide is centred on the item, 320 px wide and falling by 80 px, and the
                // break leaves the other items for later slides.
                sim->Swipe({at.x - 160.f, at.y + 40.f}, {at.x + 160.f, at.y - 40.f}, 0.1f);
                ++slides;
                break;
            }
        }
    }
    /// The cut targets in play.
    std::vector<TargetCutting*> Items() const {
        // The scene is searched afresh on each call, because items become active and inactive as
        // they are thrown, cut and taken back.
        std::vector<TargetCutting*> out;
        for (GameObject* root : engine->scenes().GetActiveScene()->GetRootGameObjects())
            for (TargetCutting* item : root->GetComponentsInChildren<TargetCutting>(false)) out.push_back(item);
        return out;
    }
    /// In play and whole: it can be cut.
    static bool Whole(const TargetCutting& item) { return item._collider2D && item._collider2D->isActiveAndEnabled(); }
    // Read from the tournament's player, not from the mission, so that comparing it with
    // GetTotalScore shows the result was really stored.
    int32_t RecordedScore(uint32_t id) const { return game->GetPlayer(human)->GetMissionScore(MissionType::SWORD, id); }

    uint32_t human = 0;
    InputSimulator* sim = nullptr;
    GameManager* game = nullptr;
    GameplayManager* gameplay = nullptr;
    int slides = 0;
};

TEST_F(SwordMissions, AVoleurMissionPlayedWithSlidesEndsAndRecordsItsScore) {
    StartSwordMission(0);
    Begin(kVoleur);
    auto* voleur = dynamic_cast<VoleurManager*>(gameplay);
    ASSERT_NE(voleur, nullptr);
    ASSERT_EQ(voleur->_merchants.size(), 2u);
    SliceUntilTheEnd(120.f);
    ASSERT_TRUE(gameplay->isEnding);
    EXPECT_GT(slides, 0);
    ASSERT_NE(voleur->_counterTarget.Get(), nullptr);
    // The mission can also end by lost hearts; a counter at its goal shows that this one ended by
    // cutting enough.
    EXPECT_EQ(voleur->_counterTarget->CurrentValue(), voleur->_numberTargetToCut);
    EXPECT_GT(voleur->_slashScore, 0.f);
    EXPECT_EQ(RecordedScore(0), gameplay->GetTotalScore());
    EXPECT_GT(RecordedScore(0), 0);
}

TEST_F(SwordMissions, DuringTheRideTheSleepersRollPastWhileTheCartRumblesOnItsRailAndTheCameraSways) {
    StartSwordMission(1);
    Begin(kWagonnet);
    Transform* ride = GameObject::Find("Ride")->transform();
    Transform* sleeper = ride->Find("Track/Sleeper");
    Transform* body = ride->Find("Cart/Body");
    ASSERT_TRUE(sleeper && body && ride->Find("Rail"));
    const float x0 = sleeper->position().x;
    // The extremes start the wrong way round, so the first frame sets both low and high.
    float bodyLow = 1e9f, bodyHigh = -1e9f, eyeLow = 1e9f, eyeHigh = -1e9f;
    // Ninety frames are 1.5 s of riding. The cart and the camera are judged by their range over
    // that time, because a swaying value may be back at its start on the last frame.
    for (int f = 0; f < 90; ++f) {
        Step();
        bodyLow = std::min(bodyLow, body->position().y), bodyHigh = std::max(bodyHigh, body->position().y);
        const float eye = Camera::main()->transform()->position().y;
        eyeLow = std::min(eyeLow, eye), eyeHigh = std::max(eyeHigh, eye);
    }
    EXPECT_LT(sleeper->position().x, x0 - 2.f);
    EXPECT_GT(bodyHigh - bodyLow, 0.02f);
    EXPECT_GT(eyeHigh - eyeLow, 0.02f);
}

TEST_F(SwordMissions, OneSlideThroughTheRopesThreeKnotsCutsItForAGoodHitAndACrossingSlideDoesNot) {
    StartSwordMission(1);
    Begin(kWagonnet);
    GameObject* rope = GameObject::Find("Rope1");
    ASSERT_NE(rope, nullptr);
    auto* path = rope->GetComponent<PathCollider>();
    ASSERT_NE(path, nullptr);
    int good = 0;
    // Only major hits on this very rope count, so other targets reached by the same strokes do not
    // disturb the total.
    gameplay->onHitReport.AddListener([&](HitReport r) {
        if (r.target.Get() == rope->transform() && r.hitClass == HitClass::MAJOR) ++good;
    });
    Camera* camera = Camera::main();
    Transform* first = rope->transform()->Find("Knot1");
    Transform* middle = rope->transform()->Find("Knot2");
    Transform* last = rope->transform()->Find("Knot3");
    ASSERT_TRUE(first && middle && last);
    // Projects the knot anew on each call, since the ride keeps moving the rope across the screen.
    auto screen = [&](Transform* t) { const Vector3 p = camera->WorldToScreenPoint(t->position()); return Vector2(p.x, p.y); };
    // The ride brings the rope into view.
    for (int f = 0; f < 60 * 30 && screen(middle).x > 1200.f; ++f) Step();
    ASSERT_LT(screen(middle).x, 1300.f);

    // Across the middle knot only: the stroke leaves the path.
    const Vector2 m = screen(middle);
    // A steep stroke, 120 px wide and 320 px high, touches the middle knot but not the two ends,
    // so the path must stay unresolved.
    sim->Swipe({m.x - 60.f, m.y - 160.f}, {m.x + 60.f, m.y + 160.f}, 0.08f);
    for (int f = 0; f < 12; ++f) Step();
    EXPECT_FALSE(path->isResolved);
    EXPECT_EQ(good, 0);

    // Along the rope, end knot to end knot, aimed where the ride will have taken each knot.
    const float x0 = screen(middle).x;
    // One frame is run between two readings to measure the drift per frame. At -4 px a frame, 0.3
    // s give -4 × 60 × 0.3 = -72 px.
    Step();
    const float seconds = 0.3f;
    const Vector2 drift((screen(middle).x - x0) * 60.f * seconds, 0.f);
    const Vector2 a = screen(first), b = screen(last);
    const Vector2 d = glm::normalize(b - a);
    // The start needs no drift because the stroke begins there now, while the end gets all of it.
    // Both reach 40 px past the outer knots, so the stroke enters before the first and leaves
    // after the last.
    sim->Swipe(a - d * 40.f, b + drift + d * 40.f, seconds);
    for (int f = 0; f < 30; ++f) Step();
    EXPECT_TRUE(path->isResolved);
    EXPECT_EQ(good, 1);
    EXPECT_FALSE(middle->Find("Look")->gameObject()->activeSelf());
}

TEST_F(SwordMissions, TheRideRailLoopIsALockedSourceOfTheAudioManagerAndSilentWithSoundOff) {
    StartSwordMission(1);
    for (const bool on : {true, false}) {
        // The switch is set before the scene loads, because the ride takes its rail source while
        // starting; with sound off it must have none.
        AudioManager::isOn = on;
        Begin(kWagonnet);
        auto* ride = dynamic_cast<WagonnetManager*>(gameplay);
        ASSERT_NE(ride, nullptr);
        AudioManager* audio = AudioManager::Instance();
        ASSERT_NE(audio, nullptr);
        AudioSource* rail = ride->_loopRailSource.Get();
        if (!on) {
            EXPECT_EQ(rail, nullptr);
            break;
        }
        ASSERT_NE(rail, nullptr);
        // The lock lasts as long as the ride: pausing only silences the source, and EndGame gives
        // it back.
        EXPECT_TRUE(audio->isLocked(rail));
        EXPECT_TRUE(rail->isPlaying());
        ride->SetPause(true);
        EXPECT_FALSE(rail->isPlaying());
        ride->SetPause(false);
        EXPECT_TRUE(rail->isPlaying());
        ride->EndGame(EndingType::LOSE);
        EXPECT_FALSE(audio->isLocked(rail));
    }
    // The switch is static and outlives this test, so it is turned on again for the ones that
    // follow.
    AudioManager::isOn = true;
}

TEST_F(SwordMissions, TheMarketOpensAfterABeatAndItsLossByHeartsHasItsOwnRemark) {
    StartSwordMission(0);
    Begin(kVoleur);
    auto* voleur = dynamic_cast<VoleurManager*>(gameplay);
    ASSERT_NE(voleur, nullptr);
    // Makes sure there is a real delay to test, as the next check looks 0.2 s before it ends.
    ASSERT_GT(voleur->_firstThrowDelay, 0.5f);
    RunFor(voleur->_firstThrowDelay - 0.2f);
    EXPECT_TRUE(Items().empty()) << "food flew before the first beat";
    // The first throws come slower than the mode's pace, which they reach after the warm-up.
    const float first = voleur->ThrowWait();
    // The wait begins above 1.5 times the mode's pace. Three seconds later it must have dropped by
    // more than 0.1 s but still be above that pace, so the warm-up is gradual.
    EXPECT_GT(first, voleur->SecondBeetweenThrow() * 1.5f);
    RunFor(3.f);
    EXPECT_LT(voleur->ThrowWait(), first - 0.1f);
    EXPECT_GT(voleur->ThrowWait(), voleur->SecondBeetweenThrow());
    ASSERT_NE(gameplay->_ending.Get(), nullptr);
    // Only the very bad result has a remark of this level's own; the good one keeps the common
    // key.
    EXPECT_EQ(gameplay->_ending->_jimTexts.at(ResultatType::VERYBAD), "VERYBAD_jim_Voleur");
    EXPECT_EQ(gameplay->_ending->_jimTexts.at(ResultatType::GOOD), "GOOD_jim");
}

TEST_F(SwordMissions, AMerchantWhoseFoodIsAllInFlightThrowsTheOneThrownLongestAgo) {
    StartSwordMission(0);
    Begin(kVoleur);
    auto* voleur = dynamic_cast<VoleurManager*>(gameplay);
    ASSERT_NE(voleur, nullptr);
    Merchant* merchant = voleur->_merchants.at(0).Get();
    const auto& pool = merchant->_poolProjectiles.at(FoodProjectile::FISH);
    ASSERT_GE(pool.size(), 2u);
    std::vector<ThrowTarget*> handed;
    // Two throws more than the pool holds. With a pool of 3, the fourth throw must hand out the
    // first item again and the fifth the second.
    for (size_t i = 0; i < pool.size() + 2; ++i) {
        merchant->InitThrow(FoodProjectile::FISH, 10.f);
        ThrowTarget* item = merchant->_currentThrowTarget.Get();
        ASSERT_NE(item, nullptr) << "throw " << i;
        // An active item counts as in flight, so keeping each one active leaves the merchant
        // without a free item.
        item->gameObject()->SetActive(true);  // still flying
        handed.push_back(item);
    }
    EXPECT_EQ(handed[pool.size()], handed[0]);
    EXPECT_EQ(handed[pool.size() + 1], handed[1]);
}

TEST_F(SwordMissions, AWagonnetRidePlayedWithSlidesEndsAndRecordsItsScore) {
    StartSwordMission(1);
    Begin(kWagonnet);
    auto* ride = dynamic_cast<WagonnetManager*>(gameplay);
    ASSERT_NE(ride, nullptr);
    ASSERT_FALSE(ride->Targets().empty());
    int reported = 0;
    gameplay->onHitReport.AddListener([&reported](const HitReport& r) {
        if (r.hitClass == HitClass::MAJOR) ++reported;
    });
    SliceUntilTheEnd(120.f);
    ASSERT_TRUE(gameplay->isEnding);
    int cut = 0;
    // The list holds plain components, so each is cast and anything that is not a Target is left
    // out of the count.
    for (const Ref<Component>& t : ride->Targets())
        if (auto* target = dynamic_cast<Target*>(t.Get()); target && target->IsDead()) ++cut;
    EXPECT_GT(cut, int(ride->Targets().size()) / 2);
    // Each cut reaches the mission as a good hit, as a struck target does.
    EXPECT_EQ(reported, cut);
    // The index moves on for cut and uncut targets alike, so at the end it equals the whole list.
    EXPECT_EQ(ride->_idTargetSurvive, int(ride->Targets().size()));
    EXPECT_EQ(RecordedScore(1), gameplay->GetTotalScore());
    EXPECT_GT(RecordedScore(1), 0);
}

TEST_F(SwordMissions, ACharacterWeakInTheSwordCutsTwoAtMostAndOthersAreNotHandicapped) {
    const TournamentContent content = TournamentContent::Load();
    for (const bool weak : {true, false}) {
        // Picks a character for this round by comparing its weakness with the wanted case; without
        // a break the last match is kept.
        for (const Character& c : content.characters)
            if ((c.Weakness() == MissionType::SWORD) == weak) human = c.id;
        StartSwordMission(0);
        Begin(kVoleur);
        auto* voleur = dynamic_cast<VoleurManager*>(gameplay);
        ASSERT_NE(voleur, nullptr);
        // Inactive blades are searched too, because the limit must hold for a blade that comes
        // into use later.
        for (GameObject* root : engine->scenes().GetActiveScene()->GetRootGameObjects())
            for (Blade* blade : root->GetComponentsInChildren<Blade>(true))
                EXPECT_EQ(blade->maxTargetCutBySlash, weak ? 2 : 100) << (weak ? "weak" : "not weak");
        // The game survives scene loads, so it has to be removed here, and a frame run, before the
        // next round creates its own.
        Destroy(game->gameObject());
        Step();
    }
}

TEST_F(SwordMissions, AThrownFoodCutInFlightStopsThereAndItsHalvesFlyApartAlongTheStrokesDirection) {
    struct Case {
        Vector2 stroke;  // screen pixels through the item, in its own axes (it spins as it flies)
        Direction direction;
        Vector2 firstSide;  // where the first half lies, in its own axes
    };
    // The first half is expected on one given side of each stroke: above a horizontal one, on the
    // left of a vertical one, and towards the upper left or upper right for the diagonals.
    const Case cases[] = {{{320.f, 0.f}, Direction::HORIZONTAL, {0.f, 1.f}},
                          {{0.f, -320.f}, Direction::VERTICAL, {-1.f, 0.f}},
                          {{240.f, 240.f}, Direction::RIGHTDIAGONAL, {-1.f, 1.f}},
                          {{-240.f, 240.f}, Direction::LEFTDIAGONAL, {1.f, 1.f}}};
    StartSwordMission(0);
    Begin(kVoleur);
    auto* voleur = dynamic_cast<VoleurManager*>(gameplay);
    ASSERT_NE(voleur, nullptr);
    voleur->AllMerchantOnThrowPose();  // only the food thrown here flies
    Camera* camera = Camera::main();
    ThrowTarget* item = voleur->_merchants.at(0)->_poolProjectiles.at(FoodProjectile::PUMPKIN).at(0).Get();
    ASSERT_NE(item, nullptr);
    TargetCutting* cut = item->_targetToThrow.Get();
    ASSERT_NE(cut, nullptr);
    int good = 0;
    // Counts major hits over all four throws, which must come to exactly one per cut.
    gameplay->onHitReport.AddListener([&](const HitReport& r) { good += r.hitClass == HitClass::MAJOR; });
    const float health = voleur->Health();
    for (const Case& c : cases) {
        // The food flies towards the viewer, from 18 units beyond the near plane to 2, and drifts
        // from left to right.
        const Vector3 start = camera->ViewportToWorldPoint({0.2f, 0.25f, camera->nearClipPlane + 18.f});
        const Vector3 end = camera->ViewportToWorldPoint({0.7f, 0.2f, camera->nearClipPlane + 2.f});
        item->Throw(start, end);
        for (int f = 0; f < 200 && !cut->IsAppear(); ++f) Step();
        RunFor(0.2f);
        ASSERT_TRUE(Whole(*cut));
        // Aimed where it will be as the stroke reaches it.
        const Vector3 ahead = cut->transform()->position() + item->_rigidbody->velocity() * 0.05f;
        const Vector3 at = camera->WorldToScreenPoint(ahead);
        const Vector2 mid(at.x, at.y);
        const float roll = cut->transform()->eulerAngles().z * math::kDeg2Rad;
        // Turns the stroke from the item's own axes to the screen's by its current roll. At a roll
        // of 90 degrees, (320, 0) becomes (0, 320), which is still horizontal for the item.
        const Vector2 stroke(c.stroke.x * std::cos(roll) - c.stroke.y * std::sin(roll),
                             c.stroke.x * std::sin(roll) + c.stroke.y * std::cos(roll));
        sim->Swipe(mid - stroke, mid + stroke, 0.06f);
        for (int f = 0; f < 30 && Whole(*cut); ++f) Step();
        ASSERT_FALSE(Whole(*cut)) << int(c.direction);
        EXPECT_EQ(cut->lastDirection(), c.direction);
        EXPECT_FALSE(item->isThrowing()) << "a cut item flies no further";
        EXPECT_FALSE(cut->mainSprite->enabled());
        Transform* first = cut->firstCutSpriteRenderers->transform();
        Transform* second = cut->secondCutSpriteRenderers->transform();
        ASSERT_TRUE(first->gameObject()->activeSelf() && second->gameObject()->activeSelf());
        EXPECT_NE(cut->firstCutSpriteRenderers->sprite, cut->secondCutSpriteRenderers->sprite);
        // Each half flies off on the side where its picture lies.
        auto apart = [&] {
            // The gap between the halves is measured in the item's own axes and projected on the
            // expected side. It grows when the first half moves that way relative to the second,
            // and shrinks if the halves are swapped.
            const Vector3 d = cut->transform()->InverseTransformDirection(first->position() - second->position());
            return glm::dot(Vector2(d), glm::normalize(c.firstSide));
        };
        const float apartBefore = apart();
        RunFor(0.25f);
        EXPECT_GT(apart(), apartBefore + 0.2f) << int(c.direction);
        RunFor(1.f);
        EXPECT_FALSE(item->gameObject()->activeSelf()) << "gone once its halves have fallen";
    }
    EXPECT_EQ(good, 4);
    // Four pieces of food were thrown and none landed, so no heart may be lost.
    EXPECT_FLOAT_EQ(voleur->Health(), health);
    ASSERT_NE(voleur->_counterTarget.Get(), nullptr);
    EXPECT_EQ(voleur->_counterTarget->CurrentValue(), 4);

    // Uncut, it lands on the line and costs a heart.
    item->Throw(camera->ViewportToWorldPoint({0.2f, 0.25f, camera->nearClipPlane + 18.f}),
                camera->ViewportToWorldPoint({0.7f, 0.2f, camera->nearClipPlane + 2.f}));
    // Waits for the whole simulated flight and a little more, so that the landing has been
    // handled.
    RunFor(item->_durationSimulation + 0.1f);
    EXPECT_FLOAT_EQ(voleur->Health(), health - 1.f);
    EXPECT_FALSE(item->gameObject()->activeSelf());
}

TEST_F(SwordMissions, TwoBladesSlidingAllocateNothingPerFrame) {
    StartSwordMission(0);
    Begin(kVoleur);
    auto* voleur = dynamic_cast<VoleurManager*>(gameplay);
    ASSERT_NE(voleur, nullptr);
    voleur->AllMerchantOnThrowPose();
    AudioManager::isOn = false;  // playing an effect takes a clip handle: the audio manager's own matter
    // Two fingers slide at once below, and each needs a swipe of its own.
    GameObject::Find("SlideSwipe")->GetComponent<SlideSwipeGesture>()->MaxSwipe(2);
    auto slides = [this] {
        // Six double slides of 0.4 s, alternately to the right and to the left, and a 0.3 s pause
        // make 2.7 s, which the 3 s run covers.
        for (int i = 0; i < 6; ++i)
            sim->MultiSwipe({{100.f, 300.f}, {100.f, 700.f}}, {i % 2 ? -1700.f : 1700.f, 200.f}, 0.4f);
        sim->Wait(0.3f);  // held still: the strokes end
    };
    slides();
    RunFor(3.f);  // trails, rays and strokes have all run once
    // The second batch is queued before the counter exists, so the simulator's own queueing is not
    // counted.
    slides();
    int allocations = 0;
    {
        AllocationCounter counter;
        // 170 frames are about 2.8 s, enough for the whole second batch and its pause.
        for (int f = 0; f < 170; ++f) Step();
        allocations = counter.allocations();
    }
    EXPECT_EQ(allocations, 0);
}

TEST_F(SwordMissions, TheMarketThrowingAndCuttingItsFoodAllocatesNothingPerFrame) {
    StartSwordMission(0);
    Begin(kVoleur);
    auto* voleur = dynamic_cast<VoleurManager*>(gameplay);
    ASSERT_NE(voleur, nullptr);
    // A goal and health this large keep the mission from being won or lost while frames are being
    // measured.
    voleur->_numberTargetToCut = 100000;
    voleur->MaxHealth(100000.f);
    voleur->Health(100000.f);
    AudioManager::isOn = false;
    voleur->_commentary.Reset();  // the remarks' own timing is the mission's matter
    auto sweeps = [this] {
        // Forty sweeps of 0.25 s last 10 s, which fits the 12 s warm-up and matches the 600
        // measured frames. The heights shift by 12 px per sweep, so the strokes cover much of the
        // screen.
        for (int i = 0; i < 40; ++i) sim->Swipe({100.f, 300.f + 12.f * float(i % 30)}, {1800.f, 700.f - 12.f * float(i % 30)}, 0.25f);
    };
    // Every item has started up once, and the market has thrown, cut and taken back its food for a while.
    for (const Ref<Merchant>& m : voleur->_merchants)
        for (auto& [kind, pool] : m->_poolProjectiles)
            for (const Ref<ThrowTarget>& item : pool) item->gameObject()->SetActive(true);
    Step();
    voleur->HideAllCurrentProjectiles();
    sweeps();
    RunFor(12.f);
    const int before = voleur->_counterTarget->CurrentValue();
    sweeps();
    int allocations = 0;
    {
        AllocationCounter counter;
        for (int f = 0; f < 600; ++f) Step();
        allocations = counter.allocations();
    }
    // Shows that food was really being cut in the measured frames, since a quiet market would
    // prove nothing.
    EXPECT_GT(voleur->_counterTarget->CurrentValue(), before + 2);
    EXPECT_EQ(allocations, 0);
}

TEST_F(SwordMissions, TheSuperSlashPausesShowsItsRemarkAndGrantsItsBonus) {
    StartSwordMission(0);
    Begin(kVoleur);
    auto* voleur = dynamic_cast<VoleurManager*>(gameplay);
    ASSERT_NE(voleur, nullptr);
    auto* power = dynamic_cast<ChainSword*>(voleur->chainSword.Get());
    ASSERT_NE(power, nullptr);
    power->gameObject()->SetActive(true);
    // A short reload lets the power be ready after the 0.3 s that follow, instead of its normal
    // wait.
    power->reloadTime = 0.1f;
    power->Reload();
    RunFor(0.3f);
    const float before = gameplay->chronometer->CurrentTime();
    power->Play();
    Step();
    EXPECT_TRUE(gameplay->IsPaused());
    RunFor(1.2f);  // past the end of its appearance, the clock held
    EXPECT_TRUE(gameplay->IsPaused());
    // Over a second has passed, yet the clock differs by the bonus alone, so the pause really held
    // it.
    EXPECT_FLOAT_EQ(gameplay->chronometer->CurrentTime() - before, power->_bonusTime);
    RunFor(0.8f);  // the cinematic is over: the power reloads and play goes on
    EXPECT_FALSE(gameplay->IsPaused());
    EXPECT_FALSE(power->IsPlaying());
}

}  // namespace
}  // namespace veka::test
