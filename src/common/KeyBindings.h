#pragma once
#include <array>
#include <cstddef>
#include <string>

#include "platform/input/Input.h"

namespace veka {

/// The keys of the game's keyboard actions, each stored in the preferences ("Key_" and the action's name)
/// and read once per engine. Two actions that can act in the same mission never share a key.
class KeyBindings {
public:
    enum class Action { Back, Pause, Power, SecondPower, WeaponOne, WeaponTwo, WeaponThree, BowDraw, Zoom, Count };
    static constexpr size_t kActions = size_t(Action::Count);

    static KeyCode Key(Action action);
    /// Binds `key` to `action` and stores it; refused (false, `conflict` set when another action holds it)
    /// for a key kept for the menus or the window, or one another action of the same missions holds.
    static bool Set(Action action, KeyCode key, Action* conflict = nullptr);
    /// Every action back on its usual key (stored).
    static void ResetAll();
    /// Whether `a` and `b` can act in the same mission (the bow's keys and the powers' never meet).
    static bool MeetInPlay(Action a, Action b);
    /// A key the player may bind: not kept for menu navigation (arrows, Tab, Return) or the window (F11, F12).
    static bool Bindable(KeyCode key);
    static const char* Name(Action action);
    static KeyCode Default(Action action);
    /// The key's name: the term "Keys/<name>" for a named key, else its letter or digit.
    static std::string KeyText(KeyCode key);

private:
    static std::array<KeyCode, kActions>& Table();
};

}  // namespace veka
