/*
 * Plays the scenes built around a video: the introduction, the ending and the credits. Each test
 * loads a scene, lets the main menu load behind the video where that applies, then taps, presses a
 * key or waits, and checks which scene follows. A fake sign-in that the test ends by hand shows
 * when the introduction has to wait for game services. Videos that cannot be opened are covered
 * too, since they must not leave the player stuck.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/SceneRegistry.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/InputSimulator.h"
#include "platform/video/VideoPlayer.h"
#include "platform/video/ffmpeg/FfmpegVideoDecoder.h"
#include "scenes/FirstScene.h"
#include "scenes/IntroductionManager.h"
#include "scenes/LevelManager.h"
#include "scenes/LoadingScreenManager.h"
#include "scenes/SceneTable.h"
#include "services/GameServicesManager.h"
#include "support/HeadlessFixture.h"
#include "tournament/GameManager.h"
#include "tournament/TournamentContent.h"

namespace veka::test {
namespace {

/// A sign-in that ends only when the test says so.
class PendingSignIn : public GameServicesClient {
public:
    // Does nothing, so the attempt stays open until `Fail` raises the failure event.
    void Authenticate() override {}
    std::string LocalUserId() const override { return {}; }
    // This and the two calls below answer at once with an error, so no caller is left waiting for
    // its callback.
    void OpenWithAutomaticConflictResolution(const std::string&, OpenCallback cb) override { cb(nullptr, "offline"); }
    void ReadBinaryData(std::shared_ptr<SavedGame> g, ReadCallback cb) override { cb(g, {}, "offline"); }
    void WriteBinaryData(std::shared_ptr<SavedGame> g, std::vector<uint8_t>, WriteCallback cb) override { cb(g, "offline"); }
    void Delete(std::shared_ptr<SavedGame>) override {}
    void Fail() { userLoginFailed.Invoke(); }
};

class VideoScenes : public HeadlessFixture {
protected:
    VideoScenes() {
        FfmpegVideoDecoder::Install();
        // No audio backend is installed for these tests.
        AudioBackend::Install(nullptr);
        static auto content = std::make_shared<const TournamentContent>(TournamentContent::Load());
        static auto table = std::make_shared<const SceneTable>(SceneTable::Load());
        SceneRegistry::Install(content, table);
        SceneRegistry::RegisterAll(engine->scenes());
        sim = &InputSimulator::Install(*engine);
    }
    ~VideoScenes() override { LoadingScreenManager::ResetCalls(); }

    /// The game-services component, its sign-in held until `signIn->Fail()`.
    void AddPendingServices() {
        auto client = std::make_unique<PendingSignIn>();
        // The raw pointer is taken before ownership moves away; it is valid only as long as the
        // new owner keeps the client.
        signIn = client.get();
        // The client is handed over before the component exists, so that it is there when the
        // component needs one.
        GameServicesManager::SetNextClient(std::move(client));
        GameObject::Create("GameServicesManager")->AddComponent<GameServicesManager>();
    }
    /// A scene with the process-wide controllers, for the scenes loaded at the end of a game.
    void Controllers() {
        engine->scenes().LoadScene(Index(Level::OPTION));
        Step();
    }
    void Start() {
        engine->scenes().LoadScene(SceneRegistry::kFirstSceneIndex);
        // Two frames bring the first scene to the introduction, unless the introduction is
        // skipped.
        StepFrames(2);
    }
    static int32_t Index(Level level) { return *SceneRegistry::Table().LevelMap.Find(level); }
    bool IsActive(Level level) const {
        const Scene* s = engine->scenes().GetActiveScene();
        return s && s->buildIndex() == Index(level);
    }
    IntroductionManager* Intro() const {
        // Null once no object of that name is left, for example after the main menu has replaced
        // the scene.
        GameObject* go = GameObject::Find("Introduction");
        return go ? go->GetComponent<IntroductionManager>() : nullptr;
    }
    /// Frames until the main menu waits behind the video, at most two seconds.
    bool WaitMenuReady() {
        for (int i = 0; i < 120; ++i) {
            // Checked before stepping, so a menu that is already loaded costs no extra frame.
            if (LevelManager::Instance()->AsyncLoadIsDone()) return true;
            Step();
        }
        return false;
    }
    void Tap() {
        sim->Tap({400, 300});
        // Three frames cover handling the tap and, where the tap is accepted, the change of scene.
        StepFrames(3);
    }
    // Null as well when the introduction is gone, so tests assert it before use.
    GameObject* Indicator() const { return Intro() ? Intro()->_loaderGameService.Get() : nullptr; }

    InputSimulator* sim = nullptr;
    PendingSignIn* signIn = nullptr;
};

TEST_F(VideoScenes, ATapWhileSignInIsPendingShowsTheIndicatorAndMovesOnOnlyWhenTheAttemptEnds) {
    AddPendingServices();
    Start();
    ASSERT_TRUE(IsActive(Level::INTRO));
    ASSERT_TRUE(WaitMenuReady());
    Tap();
    ASSERT_TRUE(Intro());
    // The tap is accepted and locks further clicks, although the scene cannot change yet.
    EXPECT_TRUE(Intro()->lockClickScreen);
    ASSERT_TRUE(Indicator());
    EXPECT_TRUE(Indicator()->activeInHierarchy());
    // The menu is ready and the tap was given, so after two seconds only the open sign-in holds
    // the scene back.
    RunFor(2.f);
    EXPECT_TRUE(IsActive(Level::INTRO));

    // A failed sign-in ends the wait just as well; the player is not held for being offline.
    signIn->Fail();
    RunFor(1.f);
    EXPECT_TRUE(IsActive(Level::MAIN));
}

TEST_F(VideoScenes, WithoutGameServicesTheIntroductionNeverWaits) {
    Start();
    ASSERT_TRUE(WaitMenuReady());
    // No services component was added, so the three frames inside `Tap` are enough to reach the
    // menu.
    Tap();
    EXPECT_TRUE(IsActive(Level::MAIN));
    EXPECT_FALSE(log->Contains("Error CRASH INTRO"));
}

TEST_F(VideoScenes, ATapBeforeTheVideoIsPreparedAndTheMenuReadyIsIgnored) {
    engine->scenes().LoadScene(Index(Level::INTRO));
    sim->Key(KeyCode::Space, true);  // pressed in the first frame, while the video prepares
    sim->Key(KeyCode::Space, false);
    StepFrames(3);
    // The menu is ready by now, which shows that the early key press was dropped and not kept for
    // later.
    ASSERT_TRUE(LevelManager::Instance()->AsyncLoadIsDone());
    ASSERT_TRUE(Intro());
    EXPECT_FALSE(Intro()->lockClickScreen);
    EXPECT_TRUE(IsActive(Level::INTRO));
}

TEST_F(VideoScenes, SpaceEnterAndEscapeSkipTheIntroduction) {
    for (KeyCode key : {KeyCode::Space, KeyCode::Return, KeyCode::Escape}) {
        // Each key starts from a freshly loaded introduction, since the previous pass ended in the
        // main menu.
        engine->scenes().LoadScene(Index(Level::INTRO));
        StepFrames(2);
        ASSERT_TRUE(WaitMenuReady()) << int(key);
        sim->Key(key, true);
        sim->Key(key, false);
        StepFrames(3);
        EXPECT_TRUE(IsActive(Level::MAIN)) << int(key);
    }
}

TEST_F(VideoScenes, TheVideoPlayedToItsEndClosesThroughTheTransition) {
    AddPendingServices();
    // The sign-in is over before the introduction starts, so only the film and its transition
    // decide the timing.
    signIn->Fail();
    Start();
    StepFrames(3);
    ASSERT_TRUE(Intro() && Intro()->_videoPlayer);
    // The film's own length, then most of the closing transition.
    const float length = float(Intro()->_videoPlayer->length());
    ASSERT_GT(length, 0.f);
    // The introduction must still be active 0.2 s past the film's length, and the menu must be
    // there 0.5 s later. A change to the transition's duration has to fit between these two
    // points.
    RunFor(length + 0.2f);
    EXPECT_TRUE(IsActive(Level::INTRO)) << "the transition is still fading";
    RunFor(0.5f);
    EXPECT_TRUE(IsActive(Level::MAIN));
    EXPECT_TRUE(log->Contains("switching"));
}

TEST_F(VideoScenes, AMissingIntroductionStillLeadsToTheMainMenu) {
    engine->scenes().Register(Index(Level::INTRO), "INTRO", [](Scene& s) {
        // The usual builder runs first, so the scene differs from the real one only in a clip path
        // that leads nowhere.
        SceneRegistry::BuilderOf(Level::INTRO)(s);
        GameObject::Find("Video")->GetComponent<VideoPlayer>()->clip = "videos/Nowhere";
    });
    Start();
    RunFor(1.f);
    EXPECT_TRUE(IsActive(Level::MAIN));
}

TEST_F(VideoScenes, SkippingTheIntroWaitsForTheSignInThenOpensTheMainMenu) {
    // Set before `Start`, as the first scene decides between the introduction and the menu.
    FirstScene::skipIntro = true;
    AddPendingServices();
    Start();
    StepFrames(5);
    // Neither scene is active while the sign-in is open: the first scene itself does the waiting.
    EXPECT_FALSE(IsActive(Level::MAIN));
    EXPECT_FALSE(IsActive(Level::INTRO));
    signIn->Fail();
    StepFrames(3);
    EXPECT_TRUE(IsActive(Level::MAIN));
}

TEST_F(VideoScenes, TheEndingShowsTheWinnersVideoThenTheCredits) {
    // Loads a scene with the controllers first, because both `Instance` calls below need them to
    // exist.
    Controllers();
    GameManager* game = GameManager::Instance();
    game->AddPlayer(0, PlayerType::HUMAN);
    game->AddPlayer(3, PlayerType::BOT);
    // Player 3 is the only one given points, so the ending picks `videos/Endings/3`, even though
    // that player is a bot.
    game->GetPlayer(3)->SetMissionScore(MissionType::SHURIKEN, 0, 500);
    LevelManager::Instance()->RunLevel(Level::ENDING, LoadType::NORMAL, false);
    StepFrames(3);
    ASSERT_TRUE(IsActive(Level::ENDING));
    auto* video = GameObject::Find("Video")->GetComponent<VideoPlayer>();
    EXPECT_EQ(video->clip, "videos/Endings/3");
    EXPECT_TRUE(video->isPlaying());
    Tap();
    EXPECT_TRUE(IsActive(Level::CREDIT));
}

TEST_F(VideoScenes, TheCreditsPlayOnceTheMenuHasLoadedAndEndAtTheMainMenu) {
    Controllers();
    LevelManager::Instance()->RunLevel(Level::CREDIT, LoadType::NORMAL, false);
    StepFrames(2);
    ASSERT_TRUE(IsActive(Level::CREDIT));
    auto* video = GameObject::Find("Video")->GetComponent<VideoPlayer>();
    // The credits load the menu in the background first; their video is expected to play one frame
    // after that load is done.
    ASSERT_TRUE(WaitMenuReady());
    Step();
    EXPECT_TRUE(video->isPlaying());
    Tap();
    EXPECT_TRUE(IsActive(Level::MAIN));
}

TEST_F(VideoScenes, CreditsThatCannotPlayStillEndAtTheMainMenu) {
    engine->scenes().Register(Index(Level::CREDIT), "CREDIT", [](Scene& s) {
        SceneRegistry::BuilderOf(Level::CREDIT)(s);
        GameObject::Find("Video")->GetComponent<VideoPlayer>()->clip = "videos/Nowhere";
    });
    Controllers();
    LevelManager::Instance()->RunLevel(Level::CREDIT, LoadType::NORMAL, false);
    // Nobody taps here: the failed video alone has to bring the menu up within half a second.
    RunFor(0.5f);
    EXPECT_TRUE(IsActive(Level::MAIN));
}

}  // namespace
}  // namespace veka::test
