#pragma once
#include "platform/core/Ref.h"

namespace veka {

class Animator;
class ButtonState;

/// One menu of the competition screen: its title banner and its body, each an animated panel with the
/// relay of its animation points.
struct MenuMission {
    Ref<Animator> title;
    Ref<Animator> main;
    Ref<ButtonState> titleState;
    Ref<ButtonState> mainState;
};

}  // namespace veka
