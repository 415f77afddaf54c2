#pragma once
#include <cstdint>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/SceneManager.h"

namespace veka {

/// A standalone loader for scene data that loads by scene index.
class LoadLevel : public Component {
public:
    LoadLevel() { DisableFrameHooks(); }
    void LoadLevelById(int32_t id);
    /// Background load with activation held back until `SwitchScene`.
    void LoadAsyncLevelById(int32_t id);
    void SwitchScene();

private:
    std::shared_ptr<AsyncOperation> _async;
};

}  // namespace veka
