#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/LayerMask.h"

namespace veka {

class GridMovement;

/// On a pirate's hit box: touching an obstacle of the deck (a trigger on `obstacles`) makes its mover step
/// down, or walk on when it was already stepping down past it.
class GridObstacleContact : public Component {
public:
    Ref<GridMovement> movement;
    LayerMask obstacles{1 << Layers::Obstacle};

    GridObstacleContact() { DisableFrameHooks(); }

    bool ListensToTriggers() const override { return true; }
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace veka
