#pragma once
#include "platform/core/Component.h"
#include "scenes/INavigation.h"
#include "scenes/LevelManager.h"

namespace veka {

/// The default Back element of a scene: leaves it for `backLevel`.
class NavigationScene : public Component, public INavigation {
public:
    Level backLevel = Level::MAIN;
    LevelManager::LoadType loadType = LevelManager::LoadType::NORMAL;

    void Start() override;
    void EnqueueNavigation() override;
    void DequeueNavigation() override;
};

}  // namespace veka
