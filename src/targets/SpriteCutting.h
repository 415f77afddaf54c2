#pragma once
#include <memory>

namespace veka {

class Sprite;

/// The two halves a cut target shows after one cut.
struct SpriteCutting {
    std::shared_ptr<Sprite> LeftSprite;
    std::shared_ptr<Sprite> RightSprite;
};

}  // namespace veka
