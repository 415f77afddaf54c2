#include "platform/render/CameraView.h"

#include <glm/gtc/matrix_transform.hpp>

namespace veka {

Matrix4 ViewMatrixFor(const Vector3& position, const Quaternion& rotation) {
    Matrix4 world = glm::translate(Matrix4(1.f), position) * glm::mat4_cast(rotation);
    return glm::scale(Matrix4(1.f), Vector3(1, 1, -1)) * glm::inverse(world);
}

void CollectCameraViews(std::vector<CameraView>& out, float aspect) {
    out.clear();
    CameraView v;
    v.view = ViewMatrixFor(v.position, Quaternion(1, 0, 0, 0));
    const float size = 5.f;
    v.projection = glm::ortho(-size * aspect, size * aspect, -size, size, 0.3f, 1000.f);
    out.push_back(v);
}

}  // namespace veka
