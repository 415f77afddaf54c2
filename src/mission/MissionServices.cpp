/*
 * Projects through whichever camera is the main one at the time of the call.
 */
#include "mission/MissionServices.h"

#include "platform/render/Camera.h"

namespace veka {

Vector3 MissionServices::WorldToScreen(const Vector3& p) {
    const Camera* camera = Camera::main();
    return camera ? camera->WorldToScreenPoint(p) : p;
}

}  // namespace veka
