/*
 * Applies one screen form's camera size and switches between the two grounds, using the main
 * camera when none is assigned.
 */
#include "levels/mercenaire/MercenaireAdaptUI.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

namespace veka {

void MercenaireAdaptUI::Apply(float size, bool tablet) {
    if (Camera* c = camera ? camera.Get() : Camera::main()) c->orthographicSize = size;
    if (groundIphone) groundIphone->SetActive(!tablet);
    if (groundIpad) groundIpad->SetActive(tablet);
}

}  // namespace veka
