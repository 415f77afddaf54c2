/*
 * Picks up the interface root's raycaster at Start, so that later calls can switch touch input;
 * with no raycaster, switching does nothing.
 */
#include "mission/InteractableInterface.h"

#include "mission/InterfaceManager.h"
#include "platform/ui/GraphicRaycaster.h"

namespace veka {

void InteractableInterface::Start() {
    InterfaceManager* root = InterfaceManager::Instance();
    if (root) graphicRaycaster = root->graphicRaycaster;
    if (!graphicRaycaster) SetEnabled(false);
}

void InteractableInterface::SetActiveInterface(bool value) {
    if (graphicRaycaster) graphicRaycaster->SetEnabled(value);
}

}  // namespace veka
