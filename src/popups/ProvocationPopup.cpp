/*
 * Keeps the taunt's text and picture as strings beside the scene components, so the getters answer
 * even when no component is assigned. Both are set before the popup is displayed.
 */
#include "popups/ProvocationPopup.h"

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace veka {

void ProvocationPopup::TextBubble(const std::string& value) {
    _textBubble = value;
    if (Text* text = _text.Get()) text->text = value;
}

void ProvocationPopup::Sprite(const std::string& value) {
    _sprite = value;
    if (Image* image = _image.Get()) image->sprite = value;
}

void ProvocationPopup::ProvocationDisplay(const std::string& text, const std::string& sprite) {
    TextBubble(text);
    Sprite(sprite);
    Display();
}

}  // namespace veka
