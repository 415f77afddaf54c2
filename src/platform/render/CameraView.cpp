/*
 * Turns the enabled cameras into plain view records for a backend, lowest depth first. Each record
 * copies the camera's matrices, pose and clear settings as they are at the call, so it must be
 * collected again after a camera changes. If no camera yields a view, a fixed orthographic one
 * takes its place.
 */
#include "platform/render/CameraView.h"

#include <glm/gtc/matrix_transform.hpp>

#include <utility>

#include "platform/render/Camera.h"

namespace veka {

Matrix4 ViewMatrixFor(const Vector3& position, const Quaternion& rotation) {
    Matrix4 world = glm::translate(Matrix4(1.f), position) * glm::mat4_cast(rotation);
    return glm::scale(Matrix4(1.f), Vector3(1, 1, -1)) * glm::inverse(world);
}

void CollectCameraViews(std::vector<CameraView>& out, float aspect) {
    out.clear();
    // Kept between calls so its capacity is reused; the contents are replaced each time.
    static std::vector<Camera*> cameras = [] {
        std::vector<Camera*> v;
        v.reserve(16);
        return v;
    }();
    // Insertion sort by depth (stable, and without the scratch buffer a library stable sort allocates).
    cameras.assign(Camera::allCameras().begin(), Camera::allCameras().end());
    // The strict comparison leaves cameras of equal depth in enabling order.
    for (size_t i = 1; i < cameras.size(); ++i)
        for (size_t j = i; j > 0 && cameras[j]->depth < cameras[j - 1]->depth; --j) std::swap(cameras[j], cameras[j - 1]);
    for (Camera* cam : cameras) {
        if (!cam->isActiveAndEnabled()) continue;
        CameraView v;
        v.view = cam->worldToCameraMatrix();
        v.projection = cam->projectionMatrix();
        v.position = cam->viewPosition();
        v.forward = cam->viewRotation() * Vector3(0, 0, 1);
        v.background = cam->backgroundColor;
        // Skybox clears to the background colour too, just like SolidColor.
        v.clearColor = cam->clearFlags == Camera::ClearFlags::SolidColor || cam->clearFlags == Camera::ClearFlags::Skybox;
        v.clearDepth = cam->clearFlags != Camera::ClearFlags::Nothing;
        v.orthographic = cam->orthographic;
        v.viewport = {cam->rect.x, cam->rect.y, cam->rect.width, cam->rect.height};
        v.depth = cam->depth;
        v.cullingMask = cam->cullingMask;
        v.camera = cam;
        out.push_back(v);
    }
    if (!out.empty()) return;
    CameraView v;
    // Uses the record's default position, so the matrix and the stored position agree.
    v.view = ViewMatrixFor(v.position, Quaternion(1, 0, 0, 0));
    const float size = 5.f;
    v.projection = glm::ortho(-size * aspect, size * aspect, -size, size, 0.3f, 1000.f);
    out.push_back(v);
}

}  // namespace veka
