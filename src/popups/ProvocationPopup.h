#pragma once
#include <string>

#include "popups/Popup.h"
#include "platform/core/Ref.h"

namespace veka {

class Image;
class Text;

/// A rival's taunt: a bubble of text beside the rival's picture.
class ProvocationPopup : public Popup {
public:
    /// The bubble's text component.
    Ref<Text> _text;
    Ref<Image> _image;

    const std::string& TextBubble() const { return _textBubble; }
    void TextBubble(const std::string& value);
    const std::string& Sprite() const { return _sprite; }
    void Sprite(const std::string& value);

    void ProvocationDisplay(const std::string& text, const std::string& sprite);

private:
    std::string _textBubble;
    std::string _sprite;
};

}  // namespace veka
