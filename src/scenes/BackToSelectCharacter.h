#pragma once
#include <optional>

#include "scenes/NavigationScene.h"

namespace veka {

/// Returns to character selection while no human has played a mission yet; afterwards leads to
/// `onceStarted` when set (the game is saved), else stays.
class BackToSelectCharacter : public NavigationScene {
public:
    std::optional<Level> onceStarted;

    void DequeueNavigation() override;
};

}  // namespace veka
