/*
 * Hands the engine to each system's own Install function in turn: animation first, then gestures,
 * then interface events.
 */
#include "platform/app/EngineSetup.h"

#include "platform/animation/AnimationSystem.h"
#include "platform/input/GestureService.h"
#include "platform/ui/EventSystem.h"

namespace veka {

void InstallStandardSystems(Engine& engine) {
    AnimationSystem::Install(engine);
    GestureService::Install(engine);
    EventSystem::Install(engine);
}

}  // namespace veka
