#pragma once
#include <functional>
#include <span>
#include <string>

#include "kit/Layout.h"

namespace veka {

class Animator;
class Button;
class ButtonState;
class Canvas;
class Component;
class GameObject;
class KeyboardNavigation;
class Popup;
class Toggle;
class Transform;

/// What the menu screens share: the interface root with keyboard use, popup frames, click wiring and the
/// press animation of menu controls. Builders call these inside their scene's build scope.
class MenuScreen {
public:
    /// The shared layouts: the keyboard focus frame.
    static constexpr const char* kSharedFile = "ui/main.json";

    /// The screen's canvas (with its interface manager and keyboard navigation) and, in front of it, the
    /// focus frame's canvas. Returns the screen canvas.
    static Canvas* MakeInterface(const std::string& name);
    static KeyboardNavigation* Keys(Canvas& canvas);

    /// A popup's root over the whole `parent`, faded by its group and the section's animator, and its layout.
    static Layout PopupFrame(GameObject& root, Popup& popup, const std::string& file, const std::string& section,
                             std::span<const LayoutNeed> needs);
    /// The relay of the popup's animation points, raised when it has finished hiding.
    static ButtonState* PopupState(Popup& popup);

    /// Runs `action` on a click while `target` lives (scene wiring, kept by `RemoveAllListeners`).
    static void OnClick(Button* button, Component* target, std::function<void()> action);
    /// A menu control that plays its press animation on each click; its relay's `_endPressed` marks the
    /// animation's end.
    static ButtonState* AddPressAnimation(Button* button, const std::string& controller);

    /// Lets a click on a toggle's caption switch it, as a click on its box does.
    static void ClickableCaption(Toggle* toggle);

    /// Checks the shared layouts; throws `ContentError`.
    static void CheckLayouts();
};

}  // namespace veka
