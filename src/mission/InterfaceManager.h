#pragma once
#include "platform/core/PerEngine.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"

namespace veka {

/// The current scene's interface root: its canvas (popups are created under it), its scaler and its
/// touch-input receiver. One per scene: a later one removes itself.
class InterfaceManager : public Component {
public:
    Ref<Canvas> canvas;
    Ref<CanvasScaler> canvasScaler;
    Ref<GraphicRaycaster> graphicRaycaster;

    InterfaceManager() { DisableFrameHooks(); }

    static InterfaceManager* Instance() { return instance_.value().Get(); }

    Canvas* GetCanvas() const { return canvas.Get(); }
    CanvasScaler* GetCanvasScaler() const { return canvasScaler.Get(); }
    GraphicRaycaster* GetGraphicRaycaster() const { return graphicRaycaster.Get(); }
    /// Pixels per canvas unit (1 without a canvas).
    float GetRealScaleFactore() const;
    /// Screen height in canvas units.
    float GetRealCanvasHeight() const;

    void Awake() override;

private:
    static inline PerEngine<Ref<InterfaceManager>> instance_;
};

}  // namespace veka
