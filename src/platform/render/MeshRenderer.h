#pragma once
#include <memory>
#include <string>

#include "platform/render/ComponentList.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace veka {

class GameObject;
class Transform;

/// Draws the mesh of the object's `MeshFilter` with its material (colour or picture, simple lighting).
class MeshRenderer : public Renderer {
public:
    /// The mesh to draw: the filter's, or null.
    std::shared_ptr<Mesh> mesh() const;

    /// A new object with a filter holding the primitive and a renderer (white material).
    static GameObject* CreatePrimitive(PrimitiveType type, const std::string& name = "", Transform* parent = nullptr);

    void OnEnable() override { ComponentList<MeshRenderer>::Add(this); }
    void OnDisable() override { ComponentList<MeshRenderer>::Remove(this); }
    void OnDestroy() override { ComponentList<MeshRenderer>::Remove(this); }
    int listIndex = -1;
};

}  // namespace veka
