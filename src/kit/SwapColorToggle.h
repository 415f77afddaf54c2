#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace veka {

class Image;
class Text;

/// An on/off control that recolours its pictures and texts: picture i takes colour i, text j colour
/// (number of pictures + j), from the "on" or the "off" list.
class SwapColorToggle : public Component {
public:
    bool _setOnStart = false;
    bool _isOn = true;
    std::vector<Ref<Image>> _images;
    std::vector<Ref<Text>> _texts;
    std::vector<Color> _color_On;
    std::vector<Color> _color_Off;

    SwapColorToggle() { DisableFrameHooks(); }

    void Start() override;

    bool isOn() const { return _isOn; }
    void setValueButton(bool value);
    void toggleButton() { setValueButton(!_isOn); }

private:
    void Apply();
};

}  // namespace veka
