/*
 * Turns the "range" part of a level into scenery in two steps. Reading checks the content and
 * fills a plain configuration without touching the scene; building then creates the camera, the
 * colliders and the visible shapes from it. Building does not check again, so it relies on what
 * reading refused, such as a size of zero. Each box becomes one object that carries the layer, tag
 * and collider, with a child that is only its look.
 */
#include "throwing/ThrowingRange.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/ContentFile.h"
#include "throwing/ContentValues.h"
#include "throwing/LayerScore.h"

namespace veka {

namespace {
// Looks through the hierarchy under each root and stops at the first camera, since one is enough
// for Build to leave out the range's own.
bool HasCamera(const Scene& scene) {
    for (GameObject* root : scene.GetRootGameObjects())
        if (root->GetComponentInChildren<Camera>(true)) return true;
    return false;
}
}  // namespace

// A key left out keeps the default already in the configuration: a camera given only a position
// still gets a field of view of 60.
ThrowingRange::Config ThrowingRange::Read(const ContentNode& range) {
    Config c;
    if (range.Has("camera")) {
        const ContentNode cam = range["camera"];
        c.hasCamera = true;
        if (cam.Has("position")) c.cameraPosition = ContentValues::Vec3(cam["position"]);
        if (cam.Has("rotation")) c.cameraRotation = ContentValues::Vec3(cam["rotation"]);
        c.fieldOfView = ContentValues::Float(cam, "fieldOfView", c.fieldOfView, 1.f, 179.f);
        c.minAspect = ContentValues::Float(cam, "minAspect", c.minAspect, 0.f, 10.f);
        if (cam.Has("background")) c.background = ContentValues::ColorOf(cam["background"]);
        c.cameraIsMain = cam.Bool("main", c.cameraIsMain);
    }
    if (range.Has("objects")) {
        const auto items = range["objects"].Items();
        // Checked before the first box is read, so an oversized list is refused whole.
        if (items.size() > kMaxObjects) range["objects"].Fail("at most " + std::to_string(kMaxObjects) + " objects");
        for (const ContentNode& o : items) {
            Box b;
            b.name = o["name"].String();
            if (o.Has("position")) b.position = ContentValues::Vec3(o["position"]);
            if (o.Has("rotation")) b.rotation = ContentValues::Vec3(o["rotation"]);
            if (o.Has("size")) b.size = ContentValues::Vec3(o["size"]);
            // Tested even without a "size": the default of 1, 1, 1 passes, so only a given size
            // can fail. One zero is enough, as in [2, 0, 1].
            if (b.size.x <= 0.f || b.size.y <= 0.f || b.size.z <= 0.f) o["size"].Fail("three positive sizes");
            if (o.Has("layer")) {
                b.layer = LayerMask::NameToLayer(o["layer"].String());
                // A negative index means that no layer has this name.
                if (b.layer < 0) o["layer"].Fail("a layer name");
            }
            b.tag = o.String("tag", b.tag);
            if (o.Has("color")) b.color = ContentValues::ColorOf(o["color"]);
            b.score = o.Bool("score", false);
            b.picture = o.String("picture", "");
            b.solid = o.Bool("solid", true);
            // Only a pictured object may do without a collider; a plain block has to be solid.
            if (!b.solid && b.picture.empty()) o["solid"].Fail("a picture for an object weapons pass through");
            c.objects.push_back(std::move(b));
        }
    }
    return c;
}

Camera* ThrowingRange::Build(Scene& scene, const Config& config) {
    Camera* camera = nullptr;
    if (config.hasCamera && !HasCamera(scene)) {
        GameObject* go = scene.CreateGameObject("RangeCamera");
        if (config.cameraIsMain) go->SetTag("MainCamera");
        go->transform()->SetPosition(config.cameraPosition);
        go->transform()->SetEulerAngles(config.cameraRotation);
        camera = go->AddComponent<Camera>();
        camera->fieldOfView = config.fieldOfView;
        camera->minAspect = config.minAspect;
        camera->backgroundColor = config.background;
    }
    GameObject* scenery = scene.CreateGameObject("Range");
    for (const Box& b : config.objects) {
        // The struck object keeps a unit scale, so that a weapon stuck in it is not stretched with it.
        GameObject* go = GameObject::Create(b.name, scenery->transform());
        go->transform()->SetPosition(b.position);
        go->transform()->SetEulerAngles(b.rotation);
        go->SetLayer(b.layer);
        go->SetTag(b.tag);
        // The size goes to the collider here and to the child's scale below, never to this
        // object's own scale.
        if (b.solid) go->AddComponent<BoxCollider>()->SetSize(b.size);
        if (b.score) go->AddComponent<LayerScore>();
        if (!b.picture.empty()) {
            // Stretched over the front face, facing the thrower.
            GameObject* face = GameObject::Create("Picture", go->transform());
            auto* sprite = face->AddComponent<SpriteRenderer>();
            sprite->sprite = Sprite::Load(b.picture);
            sprite->color = b.color;
            const Vector2 natural = sprite->size();
            // A picture without a size would divide by zero, so its face keeps the scale it has.
            // Otherwise a box 60 wide with a picture 12 wide gives a scale of 5.
            if (natural.x > 0.f && natural.y > 0.f)
                face->transform()->SetLocalScale({b.size.x / natural.x, b.size.y / natural.y, 1.f});
            // Half the depth reaches the front face, on the negative Z side, and 0.01 more keeps
            // the picture just clear of it: a depth of 0.3 gives -0.16.
            face->transform()->SetLocalPosition({0.f, 0.f, -b.size.z * 0.5f - 0.01f});
            // The picture stands in for the block, so no cube is made.
            continue;
        }
        GameObject* shape = MeshRenderer::CreatePrimitive(PrimitiveType::Cube, "Shape", go->transform());
        shape->transform()->SetLocalScale(b.size);
        shape->GetComponent<MeshRenderer>()->material().color = b.color;
    }
    return camera;
}

}  // namespace veka
