/*
 * Finds the mesh to draw through the object's MeshFilter, and assembles ready-made primitive
 * objects.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/render/MeshFilter.h"

namespace veka {

std::shared_ptr<Mesh> MeshRenderer::mesh() const {
    auto* filter = GetComponent<MeshFilter>();
    return filter ? filter->mesh : nullptr;
}

GameObject* MeshRenderer::CreatePrimitive(PrimitiveType type, const std::string& name, Transform* parent) {
    // Must stay in the order of PrimitiveType, whose value is the index; used only when the caller
    // gives no name.
    static const char* names[] = {"Sphere", "Capsule", "Cylinder", "Cube", "Plane", "Quad"};
    auto* go = GameObject::Create(name.empty() ? names[int(type)] : name, parent);
    go->AddComponent<MeshFilter>()->mesh = Mesh::Primitive(type);
    go->AddComponent<MeshRenderer>();
    return go;
}

}  // namespace veka
