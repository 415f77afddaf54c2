#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

typedef struct _TTF_Font TTF_Font;

namespace veka {

class Texture;

/// How a text is drawn: its face, size, line width and stroke.
struct TextLook {
    /// A face by its path under `assets/` without extension ("fonts/Lato-Regular"); empty: the fallback face.
    std::string_view font;
    int pixelSize = 16;
    /// Lines are broken between words to fit this many pixels (0: only at "\n").
    int wrapWidth = 0;
    /// Where each line sits in the block: 0 left, 0.5 centred, 1 right.
    float align = 0.f;
    bool bold = false;
    /// An outline this many pixels wide in `strokeColor` around the letters, which then take `color` (the picture
    /// holds both colours); without one the picture is white, for the colour to tint.
    int stroke = 0;
    Color color = Color::White();
    Color strokeColor = Color::Black();
};

/// Texts rendered once with SDL2_ttf and kept while they are used. Each face is read once; a face that is
/// missing or damaged is said once in the log and drawn in the fallback face.
class GlTextCache {
public:
    ~GlTextCache();
    /// Opens the fallback face; false (and a log line) when it cannot be read.
    bool Init(const std::string& fontFile);
    /// The picture of one line or several in the fallback face, wrapped to `wrapWidth` pixels (0: only at "\n").
    /// Null for an empty text or without a font.
    const Texture* Get(const std::string& text, int pixelSize, bool bold, int wrapWidth);
    /// The picture of `text` drawn as `look` says, padded by the stroke on every side.
    const Texture* Get(const std::string& text, const TextLook& look);
    /// Drops texts not used for a while (call once per frame).
    void EndFrame();
    /// The context the pictures were uploaded to is gone: forget their backend objects without freeing them.
    void ForgetGpu();
    size_t size() const { return entries_.size(); }

private:
    struct Face {
        std::string name;
        /// The font file, read by the font library as it needs it (empty: the face failed).
        std::string file;
        /// Opened sizes: (pixel size, outline) → font.
        struct Sized {
            int size, outline;
            TTF_Font* font;
        };
        std::vector<Sized> sized;
    };
    struct Entry {
        std::string text, font;
        TextLook look;
        std::shared_ptr<Texture> texture;
        int64_t lastUsed;
    };
    Face* FaceOf(std::string_view name);
    /// Checks that the file is a whole font that opens; the face keeps only its path.
    bool Open(Face& face, const std::string& file);
    TTF_Font* Font(Face& face, int pixelSize, int outline);
    std::shared_ptr<Texture> Render(const std::string& text, const TextLook& look);

    std::vector<std::unique_ptr<Face>> faces_;
    std::vector<Entry> entries_;
    int64_t frame_ = 0;
    bool ok_ = false;
};

}  // namespace veka
