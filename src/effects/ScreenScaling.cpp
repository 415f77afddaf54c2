/*
 * Captures the object's scale once, then rescales it through the subclass's factor on waking and
 * whenever the screen's pixel size changes.
 */
#include "effects/ScreenScaling.h"

#include "platform/render/Screen.h"

namespace veka {

void ScreenScaling::Awake() {
    if (!_transform) _transform = transform();
    _defaultScale = _transform->localScale();
    Adapt();
}

void ScreenScaling::LateUpdate() {
    if (Screen::width != _screenWidth || Screen::height != _screenHeight) Adapt();
}

void ScreenScaling::Adapt() {
    // Recorded before the guard, so a size that can't be used is not tried again every frame.
    _screenWidth = Screen::width;
    _screenHeight = Screen::height;
    if (!_transform || Screen::width <= 0 || Screen::height <= 0 || _referenceSizeScreen.x <= 0 ||
        _referenceSizeScreen.y <= 0)
        return;
    const float k = Factor(float(Screen::width), float(Screen::height));
    // Starts from the captured scale, not the current one, so repeated resizes don't compound.
    const Vector3 scaled = _defaultScale * k;
    _transform->SetLocalScale({math::Lerp(_defaultScale.x, scaled.x, _percentImpactRation.x),
                               math::Lerp(_defaultScale.y, scaled.y, _percentImpactRation.y),
                               math::Lerp(_defaultScale.z, scaled.z, _percentImpactRation.z)});
    Applied(k);
}

}  // namespace veka
