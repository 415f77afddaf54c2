#include "effects/ScaleByScreenSize.h"

#include "platform/render/Screen.h"

namespace veka {

void ScaleByScreenSize::Awake() {
    if (!_transform) _transform = transform();
    _defaultScale = _transform->localScale();
    Adapt();
}

void ScaleByScreenSize::LateUpdate() {
    if (Screen::width != _screenWidth || Screen::height != _screenHeight) Adapt();
}

void ScaleByScreenSize::Adapt() {
    _screenWidth = Screen::width;
    _screenHeight = Screen::height;
    if (!_transform || Screen::width <= 0 || Screen::height <= 0 || _referenceSizeScreen.x <= 0 ||
        _referenceSizeScreen.y <= 0)
        return;
    const float rw = _referenceSizeScreen.x, rh = _referenceSizeScreen.y;
    const float w = float(Screen::width), h = float(Screen::height);
    const float k = math::Lerp((rw / rh) / (w / h), (rh / rw) / (h / w), _match);
    const Vector3 scaled = _defaultScale * k;
    _transform->SetLocalScale({math::Lerp(_defaultScale.x, scaled.x, _percentImpactRation.x),
                               math::Lerp(_defaultScale.y, scaled.y, _percentImpactRation.y),
                               math::Lerp(_defaultScale.z, scaled.z, _percentImpactRation.z)});
    _onApplyScale.Invoke(k);
}

}  // namespace veka
