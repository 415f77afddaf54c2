/*
 * Registers the scene's interface root and converts screen pixels to canvas units.
 */
#include "mission/InterfaceManager.h"

#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"

namespace veka {

void InterfaceManager::Awake() {
    if (InterfaceManager* other = instance_.value().Get(); other && other != this) {
        Destroy(this);
        return;
    }
    instance_ = Ref<InterfaceManager>(this);
}

float InterfaceManager::GetRealScaleFactore() const {
    const float s = canvas ? canvas->scaleFactor() : 1.f;
    // A zero or negative scale counts as 1, which keeps the height division valid: 1080 pixels at
    // scale 2 give 540 units.
    return s > 0.f ? s : 1.f;
}

float InterfaceManager::GetRealCanvasHeight() const { return float(Screen::height) / GetRealScaleFactore(); }

}  // namespace veka
