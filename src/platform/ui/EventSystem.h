#pragma once
#include <array>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/input/TouchPasses.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/PointerHandler.h"

namespace veka {

class Component;

/// Sends this frame's touches to the interface: down, up, click (down and up on the same element),
/// enter, exit and drag, to the `PointerHandler` of the topmost element under each touch. Every change of
/// the frame is sent in order (`TouchPasses`), so a press and lift within one frame is a click.
class EventSystem : public EngineSystem {
public:
    static constexpr int kOrder = -90;

    EventSystem();
    ~EventSystem() override;

    /// The engine's event system, added on first use.
    static EventSystem& Install(Engine& engine);
    static EventSystem* current();

    /// Interface input on or off (touches then reach nothing).
    bool sendEvents = true;

    /// Whether the touch (or, with -1, any touch) went down over an interface element.
    bool IsPointerOverGameObject(int fingerId = -1) const;

    void BeginFrame() override;
    int Order() const override { return kOrder; }

private:
    struct Pointer {
        int fingerId = -1;
        Vector2 pressPosition{0, 0};
        Ref<Component> press;  // the handler that took the down
        Ref<Component> hover;
        bool overElement = false;
    };
    Pointer* Slot(int fingerId, bool create);
    static Component* HandlerOf(GameObject* hit);
    void RunPass(const std::vector<Touch>& touches);

    std::array<Pointer, 16> pointers_{};
    TouchPasses passes_;
    std::vector<RaycastResult> hits_;
};

}  // namespace veka
