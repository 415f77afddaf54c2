#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace veka {

class GameObject;
class GraphicRaycaster;
class RectTransform;
class Selectable;
class Transform;

/// Keyboard use of a screen: arrows or Tab move the focus between the usable controls (those of the
/// popup in front when one is open), Enter or Space presses the focused one; a frame shows the focus
/// once a key has been used. Escape stays with the Back stack.
class KeyboardNavigation : public Component {
public:
    /// The screen's controls.
    Ref<Transform> root;
    /// Drawn around the focused control (an element of an overlay canvas).
    Ref<RectTransform> focusFrame;
    /// Canvas units added around the focused control.
    float frameMargin = 10.f;
    /// The screen's touch input; while it is off, keys do nothing either.
    Ref<GraphicRaycaster> input;
    /// While this (a waiting panel) is shown, keys do nothing.
    Ref<GameObject> blocker;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

    Selectable* focused() const { return focused_.Get(); }
    void Focus(Selectable* selectable);
    bool frameShown() const { return visible_; }

    /// The usable controls under `scope`, in hierarchy order.
    static void Collect(Transform& scope, std::vector<Selectable*>& out);

private:
    enum class Move { None, Up, Down, Left, Right, Next, Previous };
    Transform* Scope() const;
    Selectable* Nearest(const std::vector<Selectable*>& candidates, Vector2 from) const;
    Selectable* Step(const std::vector<Selectable*>& candidates, Selectable* from, Move move) const;
    static void Activate(Selectable& selectable);
    static Vector2 Centre(const Selectable& s);

    Ref<Selectable> focused_;
    Vector2 lastCentre_{0, 0};
    bool visible_ = false;
    std::vector<Selectable*> candidates_;
};

}  // namespace veka
