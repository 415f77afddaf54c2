#pragma once
#include <array>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"
#include "platform/input/Input.h"

namespace veka {

class Button;
class GameObject;
class SwipeGestureManager;

/// Picks the swipe in play among the shuriken, kunai and blowgun ones, by its button or its key; shows what
/// belongs to the chosen one (its mark, its gauges) and hides the rest.
class WeaponChoice : public Component {
public:
    static constexpr int kWeapons = 3;

    std::array<Ref<SwipeGestureManager>, kWeapons> swipes;
    std::array<Ref<Button>, kWeapons> buttons;
    std::array<KeyCode, kWeapons> keys{KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3};
    /// Shown only while their weapon is chosen.
    std::array<std::vector<Ref<GameObject>>, kWeapons> shownWith;
    int chosen = 0;

    void Start() override;
    void Update() override;
    void Choose(int index);

private:
    std::array<ScopedConnection, kWeapons> clicks_;
};

}  // namespace veka
