#pragma once
#include <string>

#include "platform/core/Component.h"

namespace veka {

/// A trigger volume that moves the sprites of whatever enters it (through their `ResetOrderLayer`) to its
/// sorting layer.
class AdaptiveOrderLayer : public Component {
public:
    std::string sortingLayer = "Default";

    AdaptiveOrderLayer() { DisableFrameHooks(); }

    bool ListensToTriggers() const override { return true; }
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerEnter2D(Collider2D& other) override;

private:
    void Adapt(Component& other) const;
};

}  // namespace veka
