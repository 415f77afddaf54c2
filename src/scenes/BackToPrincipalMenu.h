#pragma once
#include "scenes/NavigationScene.h"

namespace veka {

/// Leaves for `backLevel` only while the last requested level is the character selection.
class BackToPrincipalMenu : public NavigationScene {
public:
    void DequeueNavigation() override;
};

}  // namespace veka
