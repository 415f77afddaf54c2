#pragma once
#include "platform/core/Engine.h"
#include "platform/core/Math.h"

namespace veka {

/// Lends the mouse more fingers for the multi-finger swipes: a drag with the right button is two fingers,
/// with the middle button or with Shift and the left button three. Acts only while a swipe input that
/// wants it is enabled, so one-finger play and the menus never see these fingers.
class MouseFingers : public EngineSystem {
public:
    /// After the input feeders, before the gesture service.
    static constexpr int kOrder = -150;
    /// Finger ids of the lent fingers (touch screens number theirs from 1, the mouse is 0).
    static constexpr int kFirstId = 1000;

    /// The engine's lender, added on first use.
    static MouseFingers& Install(Engine& engine);

    /// Distance between neighbouring lent fingers, units.
    float spacingUnits = 0.3f;
    /// Swipe inputs enabled now; the lender sleeps at 0.
    int users = 0;

    void BeginFrame() override;
    int Order() const override { return kOrder; }

private:
    enum class Mode { None, Right, Middle, ShiftLeft };
    void Begin(Mode mode, Vector2 center);
    void Follow(Vector2 center, bool lift);
    /// Where the lent fingers stand around `center`.
    Vector2 Place(int index, Vector2 center) const;

    Mode mode_ = Mode::None;
    int count_ = 0;
    Vector2 center_{0, 0};
};

}  // namespace veka
