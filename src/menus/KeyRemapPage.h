#pragma once
#include <cstdint>
#include <vector>

#include "common/KeyBindings.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace veka {

class Layout;
class Text;

/// The options screen's keys page, on its sheet: each keyboard action's key on a control that, pressed,
/// takes the next key struck as the action's new key. A key another action of the same missions holds, or
/// one kept for the menus, is refused and said so; the old key stays.
class KeyRemapPage : public Component {
public:
    /// The label of each action's control, in action order.
    std::vector<Ref<Text>> keyLabels;
    Ref<Text> status;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// Waits for the new key of `action`.
    void Listen(KeyBindings::Action action);
    bool listening() const { return waiting_ >= 0; }

private:
    void Assign(KeyCode key);
    void ShowKeys();
    void Unlock();

    int waiting_ = -1;
    int64_t listenedAt_ = -1;
    int64_t assignedAt_ = -1;
    /// The key that ended a wait: Back stays locked until it is released.
    KeyCode releasing_ = KeyCode::None;
};

/// Wires the keys page made from the accessibility section of `data/ui/option.json` (its `KeysSheet`).
void WireKeyRemapPage(const Layout& ui);

}  // namespace veka
