/*
 * Sizes an element in canvas units so that it covers a share of the screen's pixels. Start sizes
 * it once, and LateUpdate compares the screen with the size stored by the last Adapt, so the
 * layout is touched again only after a change. Adapt leaves the element as it is when it has no
 * rect transform, no screen area or no scale.
 */
#include "effects/AdaptSizeUI.h"

#include "mission/InterfaceManager.h"
#include "platform/core/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"

namespace veka {

void AdaptSizeUI::Start() {
    if (!rectTransform) rectTransform = GetComponent<RectTransform>();
    Adapt();
}

void AdaptSizeUI::LateUpdate() {
    if (Screen::width != _screenWidth || Screen::height != _screenHeight) Adapt();
}

void AdaptSizeUI::Adapt() {
    _screenWidth = Screen::width;
    _screenHeight = Screen::height;
    if (!rectTransform || Screen::width <= 0 || Screen::height <= 0) return;
    // Pixels per canvas unit: of the canvas the element is laid out in, else of the interface's scaler.
    float pixelsPerUnit = 0.f;
    if (const auto* canvas = GetComponentInParent<Canvas>()) pixelsPerUnit = canvas->scaleFactor();
    else if (const InterfaceManager* ui = InterfaceManager::Instance(); ui && ui->GetCanvasScaler())
        pixelsPerUnit = ui->GetCanvasScaler()->GetScaleFactor();
    // Written as a negation so that a NaN scale is turned away along with zero and negative ones,
    // before the division.
    if (!(pixelsPerUnit > 0.f)) return;
    // At 2 pixels per unit, a share of 0.5 of a 1920-pixel width gives 0.5 × 0.5 × 1920 = 480
    // units, which is 960 pixels.
    const float unitsPerPixel = 1.f / pixelsPerUnit;
    if (keepWidthScreen)
        rectTransform->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal,
                                                 unitsPerPixel * rationSizeScreen.x * float(Screen::width));
    if (keepHeightScreen)
        rectTransform->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical,
                                                 unitsPerPixel * rationSizeScreen.y * float(Screen::height));
}

}  // namespace veka
