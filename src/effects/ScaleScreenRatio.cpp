#include "effects/ScaleScreenRatio.h"

#include <fmt/format.h>

#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/services/Log.h"

namespace veka {

void ScaleScreenRatio::Awake() {
    if (!_transform) _transform = transform();
    _defaultScale = _transform->localScale();
    Adapt();
}

void ScaleScreenRatio::LateUpdate() {
    if (Screen::width != _screenWidth || Screen::height != _screenHeight) Adapt();
}

void ScaleScreenRatio::Adapt() {
    _screenWidth = Screen::width;
    _screenHeight = Screen::height;
    if (!_transform || Screen::width <= 0 || Screen::height <= 0 || _referenceSizeScreen.x <= 0 ||
        _referenceSizeScreen.y <= 0)
        return;
    const float r = (_referenceSizeScreen.x / _referenceSizeScreen.y) / (float(Screen::width) / float(Screen::height));
    if (const Camera* camera = Camera::main()) Log::Info(fmt::format("Camera aspect {:.4f}", camera->aspect()));
    const Vector3 narrowed = _defaultScale / r;
    _transform->SetLocalScale({math::Lerp(_defaultScale.x, narrowed.x, _percentImpactRation.x),
                               math::Lerp(_defaultScale.y, narrowed.y, _percentImpactRation.y),
                               math::Lerp(_defaultScale.z, narrowed.z, _percentImpactRation.z)});
}

}  // namespace veka
