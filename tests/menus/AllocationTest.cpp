#include "HubWorld.h"
#include "support/AllocationCounter.h"

namespace veka::test {
namespace {

/// The hub's screens between the player's actions: frames that allocate nothing.
class HubFrames : public HubWorld {
protected:
    HubFrames() { TutorialsSeen(); }
    int AllocationsOver(int frames) {
        AllocationCounter counter;
        StepFrames(frames);
        return counter.allocations();
    }
};

TEST_F(HubFrames, TheCompetitionScreenWithItsPagersAllocatesNothingPerFrame) {
    NewGame(GameType::TOURNAMENT, {2});
    EveryonePlayedAll(300, 500);
    Game().GetPlayer(2)->UsedLuckyCard(100);  // no last chance: the podium would load
    for (uint32_t m = 0; m < 3; ++m) Score(2, MissionType::SWORD, m, 0);
    Game().GetPlayer(2)->SetMissionPlayed(MissionType::SWORD, 2, false);
    OpenCompetition();
    ASSERT_TRUE(IsActive(Level::COMPETITION));
    EXPECT_EQ(AllocationsOver(120), 0);
}

// Only the staging's steps (an element shown, the music started) allocate, never the frames between them.
TEST_F(HubFrames, ThePodiumAllocatesOnlyAtItsStagingStepsAndNothingOnceStaged) {
    NewGame(GameType::TOURNAMENT, {2});
    EveryonePlayedAll(300, 500);
    Game().DisplayEndTournament(LoadType::NORMAL);
    ASSERT_TRUE(WaitFor(Level::PODIUM));
    StepFrames(3);
    int framesAllocating = 0;
    for (int f = 0; f < 240; ++f) framesAllocating += AllocationsOver(1) > 0;
    EXPECT_LE(framesAllocating, 8);
    EXPECT_EQ(AllocationsOver(240), 0);
    RunFor(20.f);  // the hints are out
    EXPECT_EQ(AllocationsOver(120), 0);
}

}  // namespace
}  // namespace veka::test
