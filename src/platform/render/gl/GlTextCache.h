#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace veka {

class Texture;

/// Texts rendered once with SDL2_ttf (white, so that a colour tints them) and kept while they are used.
class GlTextCache {
public:
    ~GlTextCache();
    /// Opens the shipped font; false (and a log line) when it cannot be read.
    bool Init(const std::string& fontFile);
    /// The picture of one line or several ("\n") at `pixelSize`, wrapped to `wrapWidth` pixels (0: none).
    /// Null for an empty text or without a font.
    const Texture* Get(const std::string& text, int pixelSize, bool bold, int wrapWidth);
    /// Drops texts not used for a while (call once per frame).
    void EndFrame();
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::string text;
        int size;
        bool bold;
        int wrap;
        std::shared_ptr<Texture> texture;
        int64_t lastUsed;
    };
    TTF_Font* Font(int pixelSize);
    std::string fontFile_;
    std::vector<std::pair<int, TTF_Font*>> fonts_;
    std::vector<Entry> entries_;
    int64_t frame_ = 0;
    bool ok_ = false;
};

}  // namespace veka
