/*
 * Checks how mouse buttons stand in for several fingers, and how a character's weakness changes
 * the fields of a swipe. Both suites read the launches recorded by the shared fixture, grouped by
 * frame. A handicap test makes its swipe first, starts a mission with Play, steps once and only
 * then flicks. Leave removes the mission and the game, so that the next character starts from new
 * ones.
 */
#include <gtest/gtest.h>

#include "SwipeFixture.h"
#include "gestures/BlowgunSwipeGesture.h"
#include "gestures/MouseFingers.h"
#include "gestures/OtageSwipeGestureManager.h"
#include "mission/BowWeakness.h"
#include "mission/GameplayManager.h"
#include "mission/JaugeManager.h"
#include "mission/KeiWeakness.h"
#include "platform/input/Input.h"
#include "tournament/GameManager.h"
#include "tournament/TournamentContent.h"

namespace veka::test {
namespace {

class MouseFingersTest : public SwipeFixture {
protected:
    OtageSwipeGestureManager* Shuriken() {
        return MakeSwipe<OtageSwipeGestureManager>();
    }
    /// A drag with mouse `button` held, as the window reports it.
    void MouseDrag(int button, Vector2 from, Vector2 to) {
        constexpr int kFrames = 12;
        for (int k = 0; k <= kFrames; ++k) {
            // The pointer is placed before the button goes down, so the press lands on `from` and
            // not where the previous drag ended. Counting k from 0 to 12 visits both end points.
            Input::SetMousePosition(from + (to - from) * (float(k) / kFrames));
            if (k == 0) Input::MouseButton(button, true);
            Step();
        }
        Input::MouseButton(button, false);
        StepFrames(4);
        // Gives the pause between throws time to pass, because the tests drag again at once.
        RunFor(0.6f);
    }
    // Gives the size of the newest volley, so after a drag that throws nothing it still tells the
    // size of the one before.
    size_t LastVolley() const { return launches.volleys.empty() ? 0 : launches.volleys.back().size(); }
};

TEST_F(MouseFingersTest, RightDragIsTwoFingersMiddleDragAndShiftDragAreThree) {
    OtageSwipeGestureManager* swipe = Shuriken();
    MouseDrag(1, {960, 200}, {960, 600});
    EXPECT_EQ(LastVolley(), 2u);
    ExpectNear(launches.volleys.back()[0].start, StartPoint(*swipe, {960, 200}), "starts under the pointer");
    MouseDrag(2, {960, 200}, {960, 600});
    EXPECT_EQ(LastVolley(), 3u);

    sim->Key(KeyCode::LeftShift, true);
    Flick({960, 200}, {960, 600});  // the left button is touch 0
    sim->Key(KeyCode::LeftShift, false);
    RunFor(0.6f);
    EXPECT_EQ(LastVolley(), 3u);
    Flick({960, 200}, {960, 600});
    EXPECT_EQ(LastVolley(), 1u);
    // The middle drag and the Shift flick both give 3, so this total is what shows that each of
    // the four drags threw exactly once.
    EXPECT_EQ(launches.volleys.size(), 4u);
}

TEST_F(MouseFingersTest, NoFingersAreLentWithoutAnEnabledSwipe) {
    OtageSwipeGestureManager* swipe = Shuriken();
    swipe->SetEnabled(false);
    Input::MouseButton(1, true);
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
    // The button is let go, and a frame passes, before the swipe is enabled, so the drag below
    // begins with a fresh press.
    Input::MouseButton(1, false);
    Step();
    swipe->SetEnabled(true);
    MouseDrag(1, {960, 200}, {960, 600});
    EXPECT_EQ(LastVolley(), 2u);
    EXPECT_EQ(Input::touchCount(), 0);
}

/// A mission scene whose competition's discipline may be the weakness of the player's character.
class HandicapTest : public SwipeFixture {
protected:
    static constexpr uint32_t kKei = 1, kOlivia = 2, kHanzo = 4;  // weak in blowgun, bow, shuriken
    static constexpr uint32_t kBow = 1, kBlowgun = 4;

    void Play(uint32_t character, uint32_t competition, AbstractWeakness* weakness) {
        // Loaded on the first call and shared by later ones.
        static const TournamentContent content = TournamentContent::Load();
        auto* game = GameObject::Create("GameManager")->AddComponent<GameManager>();
        game->ApplyContent(content);
        game->ResetStartGame();
        game->AddPlayer(character, PlayerType::HUMAN);
        game->SelectFirstPlayer();
        game->SelectCompetition(competition);
        // The mission wakes when this scope closes, by which time its weakness is set.
        Scene::BuildScope scope;
        auto* mission = GameObject::Create("Mission")->AddComponent<GameplayManager>();
        mission->weakness = Ref<AbstractWeakness>(weakness);
    }
    /// Ends the mission and the game.
    void Leave() {
        Destroy(GameplayManager::Current()->gameObject());
        Destroy(GameManager::Instance()->gameObject());
        StepFrames(2);
    }
};

TEST_F(HandicapTest, AWeakCharactersSwipeThrowsShorterAndOthersDoNot) {
    for (uint32_t character : {kOlivia, kKei}) {
        auto* swipe = MakeSwipe<OtageSwipeGestureManager>([&](OtageSwipeGestureManager& s) {
            // Set before the swipe wakes, so the weakness meets the value 1.25 and not the
            // default.
            s.multiplyVelocity = 1.25f;
        });
        // The weakness is built as an argument, so it exists before the game and the mission that
        // Play creates.
        Play(character, kBow, GameObject::Create("Handicap")->AddComponent<BowWeakness>());
        Step();
        const bool weak = character == kOlivia;
        EXPECT_FLOAT_EQ(swipe->multiplyVelocity, weak ? 1.f : 1.25f) << character;
        launches.volleys.clear();
        Flick({960, 200}, {960, 600});
        ASSERT_EQ(launches.volleys.size(), 1u);
        // The flick covers 400 pixels from y = 200. Multiplied by 1.25 that is 500, which aims at
        // 700; a weak character's factor of 1 aims at 600.
        ExpectNear(launches.volleys[0][0].end, Aim(*swipe, {960, weak ? 600.f : 700.f}), "aim");
        Destroy(swipe->gameObject());
        Leave();
    }
}

TEST_F(HandicapTest, AWeakCharactersBlowgunPaysTheNarrowedBreathRange) {
    for (uint32_t character : {kKei, kHanzo}) {
        auto* jauge = GameObject::Create("Breath")->AddComponent<JaugeManager>();
        auto* blowgun = MakeSwipe<BlowgunSwipeGesture>([&](BlowgunSwipeGesture& s) {
            s.jauge = jauge;
            s.rangeBlowEnergy = {0.05f, 0.1f};
        });
        Play(character, kBlowgun, GameObject::Create("Handicap")->AddComponent<KeiWeakness>());
        Step();
        const bool weak = character == kKei;
        EXPECT_EQ(blowgun->rangeBlowEnergy, weak ? Vector2(0.1f, 0.3f) : Vector2(0.05f, 0.1f)) << character;
        Flick({960, 0}, {960, 1080});  // a half-diagonal swipe
        const float reach = 1080.f / blowgun->_diagonalScreenLength;
        // The cost runs from the low to the high end of the range as the swipe's share of the
        // diagonal grows. With a diagonal of about 2203 pixels, as on a 1920 by 1080 screen, the
        // share is about 0.49, so a weak character pays about 0.198 and another about 0.075 of a
        // full gauge.
        const float cost = weak ? 0.1f + 0.2f * reach : 0.05f + 0.05f * reach;
        EXPECT_NEAR(jauge->GetValue(), 1.f - cost, 1e-4f) << character;
        Destroy(blowgun->gameObject());
        Leave();
    }
}

}  // namespace
}  // namespace veka::test
