/*
 * Runs a power and its gauge through play, stop, recharge and ready again, and checks that the
 * whole cycle makes no heap allocation.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "powers/PowerGauge.h"
#include "powers/SpecialPower.h"
#include "support/AllocationCounter.h"
#include "support/HeadlessFixture.h"

namespace veka::test {
namespace {

class PowerAllocationTest : public HeadlessFixture {};

TEST_F(PowerAllocationTest, ChargingAndPlayingAPowerWithItsGaugeAllocatesNothing) {
    auto* power = GameObject::Create("Power")->AddComponent<SpecialPower>();
    power->reloadTime = 1.f;
    power->playingTime = 1.f;
    power->reloadOnStop = true;
    auto* gauge = GameObject::Create("Gauge")->AddComponent<PowerGauge>();
    gauge->power = power;
    gauge->fill = gauge->gameObject()->AddComponent<Image>();
    gauge->key = KeyCode::Space;
    Step();
    // The first charge runs before counting starts, so allocations made while setting up or first
    // charging are left out.
    power->Reload();
    RunFor(1.1f);
    {
        // Counts within this block only; 1 s of play and 1 s of charge fit in the 2.5 s with half
        // a second spare.
        AllocationCounter counter;
        power->Play();
        RunFor(2.5f);  // plays out, stops, charges again and becomes ready
        EXPECT_EQ(counter.allocations(), 0);
    }
    EXPECT_TRUE(power->IsActive());
    EXPECT_FALSE(power->IsPlaying());
}

}  // namespace
}  // namespace veka::test
