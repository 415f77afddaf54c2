#include "kit/SwapColorToggle.h"

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace veka {

void SwapColorToggle::Start() {
    if (_setOnStart) Apply();
}

void SwapColorToggle::setValueButton(bool value) {
    _isOn = value;
    Apply();
}

void SwapColorToggle::Apply() {
    const std::vector<Color>& colors = _isOn ? _color_On : _color_Off;
    // A list shorter than the elements leaves the ones past its end as they are.
    for (size_t i = 0; i < _images.size() && i < colors.size(); ++i)
        if (Image* image = _images[i].Get()) image->color = colors[i];
    for (size_t j = 0; j < _texts.size() && _images.size() + j < colors.size(); ++j)
        if (Text* text = _texts[j].Get()) text->color = colors[_images.size() + j];
}

}  // namespace veka
