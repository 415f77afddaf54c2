/*
 * Keeps the table of actions and their keys in memory, one per engine, and writes changes through
 * to the preferences. The first access through `Table()` fills it from the defaults and the stored
 * values; later reads do not go back to the store. `Set` changes the table and the store together.
 * Names, defaults and the table are all indexed by `Action`, so their order must match the enum.
 */
#include "common/KeyBindings.h"

#include "common/PreferenceKeys.h"
#include "platform/core/PerEngine.h"
#include "platform/services/Localization.h"
#include "platform/services/Preferences.h"

namespace veka {

namespace {

// Also the tail of the stored key, as in "Key_BowDraw", so renaming an entry loses the bindings
// players have saved.
constexpr const char* kNames[] = {"Back",      "Pause",     "Power",       "SecondPower", "WeaponOne",
                                  "WeaponTwo", "WeaponThree", "BowDraw",   "Zoom"};
// Space serves both Power and BowDraw, which `MeetInPlay` permits.
constexpr KeyCode kDefaults[] = {KeyCode::Escape, KeyCode::P,      KeyCode::Space,  KeyCode::L,    KeyCode::Alpha1,
                                 KeyCode::Alpha2, KeyCode::Alpha3, KeyCode::Space, KeyCode::Z};
// Catches an entry missing after an action is added, but not two entries in the wrong order.
static_assert(std::size(kNames) == KeyBindings::kActions && std::size(kDefaults) == KeyBindings::kActions);

std::string StoredKey(KeyBindings::Action action) { return std::string("Key_") + kNames[size_t(action)]; }

struct Loaded {
    bool read = false;
    std::array<KeyCode, KeyBindings::kActions> keys{};
};
PerEngine<Loaded> loaded;

bool IsBow(KeyBindings::Action a) { return a == KeyBindings::Action::BowDraw || a == KeyBindings::Action::Zoom; }
bool IsPower(KeyBindings::Action a) { return a == KeyBindings::Action::Power || a == KeyBindings::Action::SecondPower; }

}  // namespace

const char* KeyBindings::Name(Action action) { return kNames[size_t(action)]; }
KeyCode KeyBindings::Default(Action action) { return kDefaults[size_t(action)]; }

bool KeyBindings::Bindable(KeyCode key) {
    switch (key) {
        case KeyCode::None: case KeyCode::Count: case KeyCode::Return: case KeyCode::Tab: case KeyCode::UpArrow:
        case KeyCode::DownArrow: case KeyCode::LeftArrow: case KeyCode::RightArrow: case KeyCode::F11: case KeyCode::F12:
            return false;
        default: return true;
    }
}

// Only a bow action paired with a power is exempt: BowDraw and Power may share a key, while
// BowDraw and Zoom, or Power and Pause, may not.
bool KeyBindings::MeetInPlay(Action a, Action b) { return !((IsBow(a) && IsPower(b)) || (IsBow(b) && IsPower(a))); }

std::array<KeyCode, KeyBindings::kActions>& KeyBindings::Table() {
    Loaded& l = loaded.value();
    if (l.read) return l.keys;
    l.read = true;
    for (size_t i = 0; i < kActions; ++i) {
        const auto action = Action(i);
        l.keys[i] = kDefaults[i];
        const std::string key = StoredKey(action);
        if (!Preferences::HasKey(key)) continue;
        const int stored = Preferences::GetInt(key);
        // A stored number that is no key, or a key kept for the menus, leaves the default set
        // above in place.
        if (stored > 0 && stored < int(KeyCode::Count) && Bindable(KeyCode(stored))) l.keys[i] = KeyCode(stored);
    }
    // A damaged store that gives two meeting actions one key gives the later one its usual key back.
    for (size_t i = 0; i < kActions; ++i)
        for (size_t j = 0; j < i; ++j)
            if (l.keys[i] == l.keys[j] && MeetInPlay(Action(i), Action(j))) l.keys[i] = kDefaults[i];
    return l.keys;
}

KeyCode KeyBindings::Key(Action action) { return Table()[size_t(action)]; }

// A refusal leaves table and store untouched, and an unbindable key also leaves `conflict` as it
// was. The action itself is skipped in the search, so binding it to its present key succeeds. With
// the usual keys, Z for Pause is refused because of Zoom, while Z for SecondPower is accepted.
bool KeyBindings::Set(Action action, KeyCode key, Action* conflict) {
    if (!Bindable(key)) return false;
    auto& keys = Table();
    for (size_t i = 0; i < kActions; ++i)
        if (Action(i) != action && keys[i] == key && MeetInPlay(action, Action(i))) {
            if (conflict) *conflict = Action(i);
            return false;
        }
    keys[size_t(action)] = key;
    PreferenceKeys::SetInt(StoredKey(action).c_str(), int(key));
    return true;
}

void KeyBindings::ResetAll() {
    for (size_t i = 0; i < kActions; ++i) {
        Table()[i] = kDefaults[i];
        // Deleting the entry, not storing the default, lets the next load take whatever
        // `kDefaults` then holds.
        Preferences::DeleteKey(StoredKey(Action(i)));
    }
    Preferences::Save();
}

std::string KeyBindings::KeyText(KeyCode key) {
    const int k = int(key);
    // Counts on the letters being consecutive in `KeyCode`: C lies 2 after A, giving 'A' + 2.
    if (k >= int(KeyCode::A) && k <= int(KeyCode::Z)) return std::string(1, char('A' + (k - int(KeyCode::A))));
    if (k >= int(KeyCode::Alpha0) && k <= int(KeyCode::Alpha9)) return std::string(1, char('0' + (k - int(KeyCode::Alpha0))));
    // Indexed by the key code's number, so the order must follow the start of `KeyCode`. Two codes
    // share the term "Keys/Shift", and a code past the end gives an empty text.
    static constexpr const char* kNamed[] = {"None",  "Escape", "Return", "Space", "Backspace", "Tab",   "Shift",
                                             "Shift", "Alt",    "Control", "Up",   "Down",      "Left",  "Right",
                                             "F11",   "F12"};
    return k < int(std::size(kNamed)) ? Localization::GetTranslation(std::string("Keys/") + kNamed[k]) : std::string();
}

}  // namespace veka
