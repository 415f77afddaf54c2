#pragma once
#include "scenes/NavigationScene.h"

namespace veka {

/// Returns to character selection while no human has played a mission yet.
class BackToSelectCharacter : public NavigationScene {
public:
    void DequeueNavigation() override;
};

}  // namespace veka
