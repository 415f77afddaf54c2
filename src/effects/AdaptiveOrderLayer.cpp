/*
 * Both trigger callbacks, 3D and 2D, lead to Adapt, which looks up a ResetOrderLayer through the
 * entering collider and does nothing when there is none.
 */
#include "effects/AdaptiveOrderLayer.h"

#include "effects/ResetOrderLayer.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collider2D.h"

namespace veka {

void AdaptiveOrderLayer::Adapt(Component& other) const {
    if (auto* order = other.GetComponent<ResetOrderLayer>()) order->SetLayer(sortingLayer);
}

void AdaptiveOrderLayer::OnTriggerEnter(Collider& other) { Adapt(other); }
void AdaptiveOrderLayer::OnTriggerEnter2D(Collider2D& other) { Adapt(other); }

}  // namespace veka
