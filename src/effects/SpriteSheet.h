#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Sprite.h"

namespace veka {

/// The frames of a flip-book: a picture cut into a grid of equal frames (left to right, then top to bottom),
/// described by a JSON file beside it: `{"frameWidth":W,"frameHeight":H,"frames":N,"fps":F}`.
class SpriteSheet {
public:
    static constexpr int kMaxFrames = 1024;
    static constexpr float kDefaultFps = 24.f;

    /// The sheet at `path` under `assets/` (`<path>.png` and `<path>.json`, named without extension). A missing or
    /// damaged description is logged and the whole picture becomes a single frame. Cached.
    static std::shared_ptr<const SpriteSheet> Load(const std::string& path);
    /// Cuts `picture` with the description `json` (the text of the JSON file); `name` is used in log lines.
    static std::shared_ptr<const SpriteSheet> Parse(const std::string& name, std::shared_ptr<Texture> picture,
                                                    const std::string& json);

    std::vector<std::shared_ptr<Sprite>> frames;
    float fps = kDefaultFps;
};

}  // namespace veka
