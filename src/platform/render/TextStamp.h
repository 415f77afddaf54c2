#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace veka {

class Texture;

/// Text without a window: writes short words on pictures (placeholders) and measures texts in any shipped face
/// the way the window lays them out, so that headless checks see the sizes players see.
class TextStamp {
public:
    /// Returns false when the font cannot be read (the picture is left as it was).
    static bool Stamp(Texture& texture, const std::string& text, const Color& color);
    /// The fallback face's file (DejaVu Sans), used for an empty face name and in place of a damaged face.
    static std::string FontFile();
    /// The file of face `font` (a path under `assets/` without extension, "fonts/Lato-Regular"); the fallback's
    /// file when `font` is empty; empty when no such file exists.
    static std::string FaceFile(const std::string& font);
    /// Whether these bytes start like a font whose every table lies inside them (a cut file must not be read past its end).
    static bool IsWholeFont(const std::vector<unsigned char>& bytes);

    /// A line of a laid-out text: bytes [begin, end) of the text.
    struct Line {
        size_t begin, end;
    };
    /// Breaks `text` into lines: at each "\n", and between words so that no line is wider than `wrapWidth`
    /// (0: no width limit). A word wider than the limit stands alone on its line. `widthOf` measures a run.
    static void BreakLines(std::string_view text, float wrapWidth, const std::function<float(std::string_view)>& widthOf,
                           std::vector<Line>& lines);

    /// The size of a laid-out text, in pixels.
    struct Extent {
        float width = 0, height = 0;
        int lines = 0;
        /// The widest single word: a text fits a box only if this fits its width too.
        float widestWord = 0;
    };
    /// How large `text` is in face `font` at `pixelSize` (the em size), broken at `wrapWidth` pixels (0: only
    /// at "\n"). A face that cannot be read is measured in the fallback face.
    static Extent Measure(const std::string& font, const std::string& text, int pixelSize, float wrapWidth);
};

}  // namespace veka
