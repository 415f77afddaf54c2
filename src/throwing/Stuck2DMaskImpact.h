#pragma once
#include <vector>

#include "platform/core/Ref.h"
#include "platform/render/SpriteRenderer.h"
#include "throwing/Impact.h"

namespace veka {

/// A blade stuck in a sprite, drawn through a mask (for instance only inside it, so that it looks embedded).
class Stuck2DMaskImpact : public Impact {
public:
    std::vector<Ref<SpriteRenderer>> impactSpriteRenderer;
    SpriteMaskInteraction impactSpriteMaskInteraction = SpriteMaskInteraction::VisibleInsideMask;

    void Start() override;
};

}  // namespace veka
