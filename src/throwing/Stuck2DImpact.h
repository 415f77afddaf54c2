#pragma once
#include <vector>

#include "platform/core/Ref.h"
#include "throwing/Impact.h"

namespace veka {

class SpriteRenderer;

/// A blade stuck in a sprite, drawn whole: at impact its sprites stop interacting with sprite masks.
class Stuck2DImpact : public Impact {
public:
    std::vector<Ref<SpriteRenderer>> impactSpriteRenderer;

    void Start() override;
    void ResetMaskInteraction();
};

}  // namespace veka
