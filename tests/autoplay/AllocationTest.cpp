/*
 * Checks that frames make no heap allocations while input is recorded, while it is replayed and
 * while the autoplayer is playing. Each part first runs for a while unmeasured, so that buffers
 * can reach their working size, and then opens a scope with an AllocationCounter around the frames
 * alone.
 */
#include <gtest/gtest.h>

#include "AutoplayFixture.h"
#include "autoplay/Autoplayer.h"
#include "autoplay/MissionWatch.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputReplayer.h"
#include "platform/input/InputSimulator.h"
#include "support/AllocationCounter.h"

namespace veka {
namespace {

class AutoplayAllocationTest : public test::AutoplayFixture {
protected:
    std::string Path() const { return DataDir() + "/allocation.vrp"; }
};

TEST_F(AutoplayAllocationTest, RecordingAndReplayingFramesAllocateNothingOnceWarm) {
    auto& sim = InputSimulator::Install(*engine);
    std::string error;
    auto* recorder = InputRecorder::Install(*engine, Path(), ReplayHeader{}, error);
    ASSERT_TRUE(recorder) << error;
    // Makes 160 calls spread over three pointers and one key. It is called outside the counted
    // scope, so the cost of feeding the simulator is not measured.
    auto script = [&] {
        for (int i = 0; i < 40; ++i) {
            sim.Press(i % 3, {100.f + float(i), 100});
            sim.Move(i % 3, {300, 300.f + float(i)});
            sim.Release(i % 3, {500, 500});
            sim.Key(KeyCode::Space, i % 2 == 0);
        }
    };
    script();
    RunFor(3.f);  // warm, and past a chunk written
    script();
    {
        test::AllocationCounter counter;
        RunFor(3.f);
        EXPECT_EQ(counter.allocations(), 0);
    }
    ASSERT_TRUE(recorder->Finish(&error)) << error;

    // The first engine is destroyed before the second is made, so the two never exist together.
    // The recording was finished beforehand, since the replay reads it back from disk.
    engine.reset();
    engine = std::make_unique<Engine>();
    ReplayError why;
    auto file = ReplayFile::Load(Path(), why);
    ASSERT_TRUE(file) << why.Describe();
    auto& replayer = InputReplayer::Install(*engine, std::move(*file));
    float dt = 0;
    // Sixty frames of warm-up. BeforeFrame supplies the length of the next frame and returns false
    // when the recording ends.
    for (int i = 0; i < 60 && replayer.BeforeFrame(dt); ++i) engine->Frame(dt);
    {
        test::AllocationCounter counter;
        while (replayer.BeforeFrame(dt)) engine->Frame(dt);
        EXPECT_EQ(counter.allocations(), 0);
    }
}

TEST_F(AutoplayAllocationTest, TheAutoplayerLooksAndSlidesWithoutAllocating) {
    engine->scenes().Register(8, "VOLEUR", [](Scene&) {});  // a sword level, played by slides
    engine->scenes().LoadScene(8);
    MainCamera();
    auto* gameplay = GameObject::Create("Mission")->AddComponent<GameplayManager>();
    gameplay->targets.emplace_back(Target({0, 0, 10}));
    gameplay->targets.emplace_back(Target({2, 1, 12}));
    MissionWatch::Install(*engine);
    auto& player = Autoplayer::Install(*engine, 0.5f, 4, 1.f / 60);
    auto* touches = engine->AddSystem(std::make_unique<test::TouchLog>());
    // Reserved up front, so that the log's own growth is not counted against the player.
    touches->entries.reserve(4096);
    RunFor(3.f);
    EXPECT_STREQ(player.strategyName(), "slide");
    const size_t before = touches->entries.size();
    {
        test::AllocationCounter counter;
        RunFor(5.f);
        EXPECT_EQ(counter.allocations(), 0);
    }
    // A player that had stopped would also allocate nothing, so new touches must show that it was
    // working.
    EXPECT_GT(touches->entries.size(), before + 10) << "it kept playing";
}

}  // namespace
}  // namespace veka
