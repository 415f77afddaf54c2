#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "support/HeadlessFixture.h"
#include "throwing/ThrowingStressScene.h"

// Bullet's own allocator (the engine links Bullet privately: declared here rather than included).
typedef void*(btAllocFunc)(size_t size);
typedef void(btFreeFunc)(void* memblock);
void btAlignedAllocSetCustom(btAllocFunc* allocFunc, btFreeFunc* freeFunc);

namespace veka {
namespace {

std::atomic<int> g_bullet{0};

/// Bullet's allocations, counted apart while a counter is alive.
void* BulletAllocate(size_t size) {
    if (test::AllocationCounter::Counting()) ++g_bullet;
    return std::malloc(size);
}

/// The benchmark's load: 64 weapons kept in flight among 200 colliders, warmed up until every path has been
/// flown and struck a few times.
class AllocationTest : public test::HeadlessFixture {
protected:
    AllocationTest() {
        btAlignedAllocSetCustom(BulletAllocate, std::free);
        engine->AddSystem(std::make_unique<RenderSystem>(std::make_unique<NullRenderBackend>()));
        scene.Build(7);
        for (int i = 0; i < 600; ++i) {
            scene.Relaunch();
            Step();
        }
        log.reset();  // captured lines would allocate
        Log::SetQuiet(true);
        g_bullet = 0;
    }
    ~AllocationTest() override {
        Log::SetQuiet(false);
        btAlignedAllocSetCustom(nullptr, nullptr);
    }
    ThrowingStressScene scene;
};

TEST_F(AllocationTest, FramesOfWeaponsInFlightAllocateNothingNotEvenInBullet) {
    ASSERT_GT(scene.inFlight(), ThrowingStressScene::kWeapons / 2);
    test::AllocationCounter counter;
    int flightFrames = 0, allocating = 0;
    for (int i = 0; i < 300; ++i) {
        const int game = counter.allocations(), bullet = g_bullet;
        const int thrown = scene.Relaunch();
        Step();
        if (thrown > 0) continue;  // a throw turns a collider on again in Bullet (below)
        ++flightFrames;
        if (counter.allocations() != game || g_bullet != bullet) ++allocating;
    }
    EXPECT_GT(flightFrames, 30);
    EXPECT_EQ(allocating, 0);
}

TEST_F(AllocationTest, ThrowingAgainUsesThePoolsAndAllocatesNothingOfTheGamesOwn) {
    int thrown = 0;
    {
        test::AllocationCounter counter;
        for (int frame = 0; frame < 300; ++frame) {
            thrown += scene.Relaunch();
            Step();
        }
        EXPECT_EQ(counter.allocations(), 0);
    }
    EXPECT_GT(thrown, 100);  // weapons struck, stuck and were thrown again meanwhile
    // Bullet gives a collider turned on again a new broadphase entry: a few of its own allocations a throw.
    EXPECT_LE(g_bullet.load(), thrown * 4);
}

}  // namespace
}  // namespace veka
