/*
 * Runs the pop-up cycle of one stand as a single endless routine. `Start` lowers the mover and
 * launches `Cycle`, which calls `Appear` before the rise and `Disappear` before the drop. It ends
 * for good once the target or the mover is found gone.
 */
#include "levels/shared/RangeStand.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "targets/Target.h"

namespace veka {

void RangeStand::Start() {
    if (mover) mover->SetLocalPosition(downPosition);
    StartRoutine(Cycle());
}

// One routine for the stand's life, its moves written out, so that no frame allocates.
Routine RangeStand::Cycle() {
    co_await WaitSeconds(delay);
    for (;;) {
        if (!target || !mover) co_return;
        target->Appear();
        for (float t = 0.f; t < moveSeconds; t += Time::deltaTime) {
            mover->SetLocalPosition(glm::mix(downPosition, upPosition, std::clamp(t / moveSeconds, 0.f, 1.f)));
            co_await NextFrame();
        }
        // The loop stops short of the end: with 0.25 s and frames of 0.1 s its last step is at
        // 0.8.
        mover->SetLocalPosition(upPosition);
        for (float t = 0.f; t < upSeconds && target && !target->IsDead(); t += Time::deltaTime) co_await NextFrame();
        if (!target || !mover) co_return;
        target->Disappear();
        for (float t = 0.f; t < moveSeconds; t += Time::deltaTime) {
            mover->SetLocalPosition(glm::mix(upPosition, downPosition, std::clamp(t / moveSeconds, 0.f, 1.f)));
            co_await NextFrame();
        }
        mover->SetLocalPosition(downPosition);
        co_await WaitSeconds(downSeconds);
    }
}

}  // namespace veka
