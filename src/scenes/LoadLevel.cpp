/*
 * Loads scenes by index, at once or in the background. A background load is kept in _async with
 * its activation held until SwitchScene, which otherwise only logs.
 */
#include "scenes/LoadLevel.h"

#include "platform/core/Engine.h"
#include "platform/services/Log.h"

namespace veka {

void LoadLevel::LoadLevelById(int32_t id) { Engine::Current().scenes().LoadScene(id, LoadSceneMode::Single); }

void LoadLevel::LoadAsyncLevelById(int32_t id) {
    _async = Engine::Current().scenes().LoadSceneAsync(id, LoadSceneMode::Single);
    if (_async) _async->allowSceneActivation = false;
}

void LoadLevel::SwitchScene() {
    Log::Info("switching");
    if (_async) _async->allowSceneActivation = true;
}

}  // namespace veka
