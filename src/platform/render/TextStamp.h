#pragma once
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace veka {

class Texture;

/// Writes a short word centred on a picture with the shipped font (used for placeholders, no window needed).
class TextStamp {
public:
    /// Returns false when the font cannot be read (the picture is left as it was).
    static bool Stamp(Texture& texture, const std::string& text, const Color& color);
    /// The shipped font file.
    static std::string FontFile();
    /// Whether these bytes start like a font whose every table lies inside them (a cut file must not be read past its end).
    static bool IsWholeFont(const std::vector<unsigned char>& bytes);
};

}  // namespace veka
