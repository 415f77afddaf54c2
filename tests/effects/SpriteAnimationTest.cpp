/*
 * Tests flip-book animations on world sprites and on canvas images, and the fixed-step clock with
 * its catch-up after long frames. Play puts the first frame up and the first step shows it again,
 * so every expected sequence starts one step late. Many tests feed engine frames exactly one
 * animation step long, which makes the pictures countable. The fixture keeps its own list of the
 * frames and finds the shown one in it by identity. Both kinds are checked for looping, stopping,
 * hiding and empty frames, the canvas kind also in reverse.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "EffectsFixture.h"
#include "effects/CustomFixedUpdate.h"
#include "effects/SpriteAnimation.h"
#include "effects/UISpriteAnimation.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"

namespace veka {
namespace {

// One step at the animations' own rate, so that Step(kStep24) advances them by one picture at
// normal speed.
constexpr float kStep24 = 1.f / 24.f;

class SpriteAnimationTest : public test::EffectsFixture {
protected:
    /// A world animation of `count` frames at 24 per second; `frames` keeps them.
    SpriteAnimation* MakeWorld(int count, bool loop, SpriteAnimation::StartMode playOn = SpriteAnimation::StartMode::NONE,
                               UpdateMode mode = UpdateMode::NORMAL) {
        // The fields are set before the scope closes because the AWAKE and ENABLE modes start
        // playing as soon as the object is created.
        Scene::BuildScope scope;
        GameObject* go = GameObject::Create("Puff");
        renderer = go->AddComponent<SpriteRenderer>();
        auto* anim = go->AddComponent<SpriteAnimation>();
        frames = Frames(count);
        anim->sprites = frames;
        anim->Loop = loop;
        anim->playOn = playOn;
        anim->updateMode = mode;
        return anim;
    }
    // The image starts with a named picture, which lets a test see that an empty frame clears it.
    UISpriteAnimation* MakeUi(int count, bool loop, UISpriteAnimation::UpdateMode mode = UISpriteAnimation::UpdateMode::NORMAL) {
        Scene::BuildScope scope;
        GameObject* go = GameObject::Create("Icon");
        image = go->AddComponent<Image>();
        image->sprite = "Pictures/Icon";
        auto* anim = go->AddComponent<UISpriteAnimation>();
        frames = Frames(count);
        anim->sprites = frames;
        anim->Loop = loop;
        anim->updateMode = mode;
        return anim;
    }
    // Gives -1 when the renderer shows no picture or one that is not among the frames.
    int WorldShown() const { return IndexOf(frames, renderer->sprite); }
    int UiShown() const { return IndexOf(frames, image->overrideSprite); }

    SpriteRenderer* renderer = nullptr;
    Image* image = nullptr;
    std::vector<std::shared_ptr<Sprite>> frames;
};

TEST_F(SpriteAnimationTest, SixFramesShowTheFirstForTwoStepsThenStopAndHideOnTheSeventhStep) {
    SpriteAnimation* anim = MakeWorld(6, false);
    int starts = 0, stops = 0;
    anim->OnStart.AddListener([&] { ++starts; });
    anim->OnStop.AddListener([&] { ++stops; });
    anim->Play();
    EXPECT_EQ(starts, 1);
    // Taken before any step: Play itself puts frame 0 up, which is why 0 stands twice at the start
    // of the expected list.
    std::vector<int> shown{WorldShown()};
    for (int step = 1; step <= 6; ++step) {
        Step(kStep24);
        shown.push_back(WorldShown());
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 0, 1, 2, 3, 4, 5}));
    EXPECT_TRUE(anim->play);
    EXPECT_TRUE(anim->gameObject()->activeSelf());
    Step(kStep24);  // the seventh step, 7/24 s after Play
    EXPECT_FALSE(anim->play);
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(anim->gameObject()->activeSelf());
    EXPECT_EQ(WorldShown(), 5) << "the last frame stays on the hidden sprite";
}

TEST_F(SpriteAnimationTest, ALoopWrapsToTheFirstFrameAndNeverStops) {
    SpriteAnimation* anim = MakeWorld(3, true);
    int stops = 0;
    anim->OnStop.AddListener([&] { ++stops; });
    anim->Play();
    std::vector<int> shown;
    for (int step = 1; step <= 7; ++step) {
        Step(kStep24);
        shown.push_back(WorldShown());
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 0, 1, 2, 0}));
    EXPECT_EQ(stops, 0);
    EXPECT_TRUE(anim->play);
}

struct ClockCase {
    const char* name;
    bool unscaled;
    float timeScale;
    int steps;  // in half a second of 60 frames per second, at 24 steps per second
};

class SpriteAnimationClock : public SpriteAnimationTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(SpriteAnimationClock, BothTwinsFollowTheirClock) {
    const ClockCase& c = GetParam();
    SpriteAnimation* world = MakeWorld(40, false, SpriteAnimation::StartMode::NONE,
                                       c.unscaled ? UpdateMode::UNSCALETIME : UpdateMode::NORMAL);
    // MakeUi puts its own pictures into frames, so the world animation's list is copied first;
    // otherwise none of its pictures would be found.
    auto worldFrames = frames;
    auto* worldRenderer = renderer;
    UISpriteAnimation* ui = MakeUi(40, false, c.unscaled ? UISpriteAnimation::UpdateMode::UNSCALETIME
                                                         : UISpriteAnimation::UpdateMode::NORMAL);
    world->Play();
    ui->Play();
    Time::timeScale = c.timeScale;
    StepFrames(30);
    // Frame 0 shows for two steps, so after n steps frame n - 1 is on screen.
    EXPECT_NEAR(IndexOf(worldFrames, worldRenderer->sprite), c.steps - 1, 1) << c.name;
    EXPECT_NEAR(UiShown(), c.steps - 1, 1) << c.name;
}

// The steps are the seconds on the chosen clock times 24: 0.5 s give 12, and half speed gives 6.
// The paused row has 1 because Play alone already shows frame 0, just as one step would.
INSTANTIATE_TEST_SUITE_P(Clocks, SpriteAnimationClock,
                         ::testing::Values(ClockCase{"game time", false, 1.f, 12},
                                           ClockCase{"game time paused freezes", false, 0.f, 1},
                                           ClockCase{"game time in slow motion", false, 0.5f, 6},
                                           ClockCase{"real time runs while paused", true, 0.f, 12},
                                           ClockCase{"real time ignores slow motion", true, 0.5f, 12}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so the spaces of the descriptions are replaced.
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

TEST_F(SpriteAnimationTest, OneLongFrameCatchesUpAllItsSteps) {
    int steps = 0;
    CustomFixedUpdate clock(kStep24, [&] { ++steps; });
    // Half a second holds twelve steps of 1/24 s. Rounding may push one across the edge, hence the
    // tolerance of one.
    EXPECT_TRUE(clock.Update(0.5f));
    EXPECT_NEAR(steps, 12, 1);
    // Through the engine: real time is not capped like game time.
    SpriteAnimation* anim = MakeWorld(40, false, SpriteAnimation::StartMode::NONE, UpdateMode::UNSCALETIME);
    anim->Play();
    Step(0.5f);
    EXPECT_NEAR(WorldShown(), 11, 1);
}

TEST_F(SpriteAnimationTest, ACatchUpLongerThanItsRealTimeLimitStopsAndGoesOnLater) {
    int steps = 0;
    // Two steps take at least 0.32 s, the first total above the limit of 0.3 s, so the update
    // stops after the second and returns false with eight steps still owed.
    CustomFixedUpdate clock(0.1f, [&] {
        ++steps;
        std::this_thread::sleep_for(std::chrono::milliseconds(160));
    });
    EXPECT_FALSE(clock.Update(1.f)) << "ten steps due, cut once past 0.3 s";
    EXPECT_EQ(steps, 2);
    // A quick callback lets the next update finish. It is fed no time, so the eight steps it runs
    // can only be the ones left over.
    clock._FixedUpdate = [&] { ++steps; };
    EXPECT_TRUE(clock.Update(0.f));
    EXPECT_EQ(steps, 10) << "the rest run at the next feed";
}

TEST_F(SpriteAnimationTest, EmptyWorldFramesKeepThePreviousPictureAndResetShowsTheDefault) {
    SpriteAnimation* anim = MakeWorld(3, true);
    auto before = Sprite::Create(std::make_shared<Texture>(1, 1));
    renderer->sprite = before;
    // Only the animation's list gets the gap. The fixture's copy keeps all three pictures, so
    // WorldShown can still find frame 0 left on screen.
    anim->sprites[1] = nullptr;
    anim->Play();
    // The renderer got this picture after the animation was created, so the default has to be read
    // no earlier than Play.
    EXPECT_EQ(anim->_defautSprite, before);
    Step(kStep24);
    Step(kStep24);  // frame 1 is empty
    EXPECT_EQ(WorldShown(), 0);
    Step(kStep24);
    EXPECT_EQ(WorldShown(), 2);
    anim->ResetDefault();
    EXPECT_EQ(renderer->sprite, before);
    EXPECT_FALSE(anim->gameObject()->activeSelf());
}

TEST_F(SpriteAnimationTest, PlayAtPositionMovesThereAndShowsAHiddenAnimation) {
    SpriteAnimation* anim = MakeWorld(2, false);
    anim->gameObject()->SetActive(false);
    GameObject* target = GameObject::Create("Target");
    target->transform()->SetPosition({3, 4, 5});
    anim->PlayAtPosition(*target->transform());
    EXPECT_TRUE(anim->gameObject()->activeSelf());
    EXPECT_EQ(anim->transform()->position(), Vector3(3, 4, 5));
    anim->PlayAtPosition(Vector3(-1, 0, 0));
    EXPECT_EQ(anim->transform()->position(), Vector3(-1, 0, 0));
    EXPECT_TRUE(anim->play);
}

struct StartCase {
    SpriteAnimation::StartMode mode;
    bool afterCreation;
    bool afterFirstFrame;
    bool afterReenable;
};

class SpriteAnimationStart : public SpriteAnimationTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(SpriteAnimationStart, PlaysByItselfAsItsStartModeSays) {
    const StartCase& c = GetParam();
    SpriteAnimation* anim = MakeWorld(2, false, c.mode);
    // Otherwise Stop would already hide the object; this way the switching off and on below is the
    // one change that the component sees.
    anim->HideOnStop = false;
    EXPECT_EQ(anim->play, c.afterCreation);
    Step();
    EXPECT_EQ(anim->play, c.afterFirstFrame);
    anim->Stop();
    anim->gameObject()->SetActive(false);
    anim->gameObject()->SetActive(true);
    EXPECT_EQ(anim->play, c.afterReenable);
}

// ENABLE plays again whenever the object is switched back on, while AWAKE and START do not. START
// also waits for the first frame, so it is not yet playing right after creation.
INSTANTIATE_TEST_SUITE_P(Modes, SpriteAnimationStart,
                         ::testing::Values(StartCase{SpriteAnimation::StartMode::NONE, false, false, false},
                                           StartCase{SpriteAnimation::StartMode::ENABLE, true, true, true},
                                           StartCase{SpriteAnimation::StartMode::AWAKE, true, true, false},
                                           StartCase{SpriteAnimation::StartMode::START, false, true, false}));

TEST_F(SpriteAnimationTest, UiReversePlayRunsFromTheLastFrameDownAndStopsBelowTheFirst) {
    UISpriteAnimation* anim = MakeUi(4, false);
    // Starts as true so that the check below also fails if OnStop is never raised.
    bool activeAtStop = true;
    anim->OnStop.AddListener([&] { activeAtStop = anim->gameObject()->activeSelf(); });
    anim->ReversePlay();
    std::vector<int> shown{UiShown()};
    for (int step = 1; step <= 4; ++step) {
        Step(kStep24);
        shown.push_back(UiShown());
    }
    // Forward play mirrored: the last frame stands for two entries, and the fifth step would go
    // below frame 0 and so ends the play.
    EXPECT_EQ(shown, (std::vector<int>{3, 3, 2, 1, 0}));
    EXPECT_TRUE(anim->play);
    Step(kStep24);
    EXPECT_FALSE(anim->play);
    EXPECT_FALSE(activeAtStop) << "the picture is hidden before OnStop is raised";
}

TEST_F(SpriteAnimationTest, UiReverseLoopWrapsToTheLastFrame) {
    UISpriteAnimation* anim = MakeUi(3, true);
    anim->ReversePlay();
    std::vector<int> shown;
    for (int step = 1; step <= 5; ++step) {
        Step(kStep24);
        shown.push_back(UiShown());
    }
    EXPECT_EQ(shown, (std::vector<int>{2, 1, 0, 2, 1}));
}

TEST_F(SpriteAnimationTest, UiStartsFreshAtEachPlayAndShowsEmptyFramesAsNoPicture) {
    UISpriteAnimation* anim = MakeUi(3, false);
    anim->sprites[1] = nullptr;
    RunFor(1.f);  // nothing is fed before the first play: no burst of steps when it comes
    EXPECT_EQ(image->overrideSprite, nullptr);
    EXPECT_EQ(image->sprite, "Pictures/Icon");
    anim->Play();
    Step(kStep24);
    EXPECT_EQ(UiShown(), 0);
    Step(kStep24);
    EXPECT_EQ(image->overrideSprite, nullptr);
    EXPECT_TRUE(image->sprite.empty()) << "an empty frame shows the image without a picture";
    anim->_frameRate = 12.f;
    anim->Play();
    EXPECT_EQ(UiShown(), 0);
    // Two steps of 1/24 s make one at 12 per second, which shows frame 0 once more. At the old
    // rate the second would have reached the empty frame, and UiShown would give -1.
    Step(kStep24);
    Step(kStep24);
    EXPECT_EQ(UiShown(), 0) << "the new rate, read at Play, steps every other frame";
}

}  // namespace
}  // namespace veka
