#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace veka {

class GraphicRaycaster;

/// Switches the scene's interface touch input on and off.
class InteractableInterface : public Component {
public:
    Ref<GraphicRaycaster> graphicRaycaster;

    InteractableInterface() { DisableFrameHooks(); }

    /// Takes the interface root's input receiver; without one this component disables itself.
    void Start() override;
    void ActiveInterface() { SetActiveInterface(true); }
    void UnactiveInterface() { SetActiveInterface(false); }
    void SetActiveInterface(bool value);
};

}  // namespace veka
