/*
 * Builds a scene that puts the renderer's main features side by side: masked and layered sprites,
 * meshes, a trail, a line, a screen effect and an interface. Small helpers create the objects, and
 * Build places them and sets their looks. The parts meant to change are handed at the end to a
 * driver component, so Build itself only sets the starting state.
 */
#include "samples/SampleScene.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageEffects.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "samples/SampleSceneDriver.h"
#include "platform/render/SortingLayer.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace veka {

namespace {
std::shared_ptr<Sprite> Square(const Color& c, int size = 100) {
    auto tex = std::make_shared<Texture>(size, size);
    tex->Fill(c);
    return Sprite::Create(tex);
}

// White disc on a clear ground, used both as a mask shape and as a visible dot.
std::shared_ptr<Sprite> Disc(int size = 200) {
    auto tex = std::make_shared<Texture>(size, size);
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Measured from the pixel's centre, which keeps the disc symmetrical. At size 200 the
            // corner pixel is 99.5 away on both axes, outside the radius of 100, while pixel (100,
            // 100) is only 0.5 away on each.
            float dx = x + 0.5f - r, dy = y + 0.5f - r;
            tex->SetPixel(x, y, dx * dx + dy * dy <= r * r ? Color::White() : Color::Clear());
        }
    // Called once, after the whole picture is written, rather than for each pixel.
    tex->Apply();
    return Sprite::Create(tex);
}

// Makes a sprite object without a parent, so the position is in world space. The renderer is
// returned so that callers can add a flip, a scale or a mask rule.
SpriteRenderer* AddSprite(const char* name, std::shared_ptr<Sprite> sprite, Vector3 at, const char* layer, int order) {
    auto* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sprite = std::move(sprite);
    r->SetSortingLayerName(layer);
    r->sortingOrder = order;
    return r;
}

// The position is relative to the parent when there is one: the cube at (-5.5, 0) under a group at
// (0, -3.2) appears at (-5.5, -3.2).
GameObject* AddMesh(PrimitiveType type, Vector3 at, Color color, float scale, Transform* parent = nullptr) {
    auto* go = MeshRenderer::CreatePrimitive(type, "", parent);
    go->transform()->SetLocalPosition(at);
    go->transform()->SetLocalScale(Vector3(scale));
    // Set through this renderer's own material call, so each mesh is given its colour separately.
    go->GetComponent<MeshRenderer>()->material().color = color;
    return go;
}

// Callers here pass the same value for both anchors, which pins the element to one point of its
// parent and makes the last argument its plain size instead of a stretch margin.
GameObject* UiObject(const char* name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 position,
                     Vector2 size) {
    auto* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return go;
}
}  // namespace

// Passes Build as the scene's builder, to be found under the given index.
void SampleScene::Register(SceneManager& scenes, int buildIndex) {
    scenes.Register(buildIndex, "RenderSample", &SampleScene::Build);
}

void SampleScene::Build(Scene&) {
    // The layers are added first because the sprites and the trail below refer to them by name.
    SortingLayer::Add("Background");
    SortingLayer::Add("Foreground");

    auto* cameraGo = GameObject::Create("Main Camera");
    cameraGo->SetTag("MainCamera");
    // Set back along z so that the objects around z = 0 lie in front of the camera.
    cameraGo->transform()->SetPosition({0, 0, -10});
    auto* camera = cameraGo->AddComponent<Camera>();
    camera->orthographic = true;
    // Half the visible height: the view is 10 units tall and, on a 16:9 screen, about 17.8 wide,
    // so x runs from about -8.9 to 8.9.
    camera->orthographicSize = 5.f;
    camera->backgroundColor = {0.19f, 0.3f, 0.47f, 1};

    // Sprites: a plain red square, a placeholder picture, and two sprites cut by a round mask.
    AddSprite("Red", Square({1, 0, 0, 1}), {kRedX, kRedY, 0}, "Foreground", 0)->transform()->SetLocalScale(Vector3(1.5f));
    auto* flipped = AddSprite("Placeholder", Sprite::Load("Sprites/Sample/Shuriken"), {-1.5f, 2.f, 0}, "Foreground", 1);
    flipped->flipX = true;
    auto* maskGo = GameObject::Create("Mask");
    // The mask shares its centre with the two sprites that follow, so the same circle cuts both of
    // them.
    maskGo->transform()->SetPosition({kMaskX, kMaskY, 0});
    maskGo->AddComponent<SpriteMask>()->sprite = Disc();
    auto* inside = AddSprite("Inside", Square({0, 0.8f, 0, 1}), {kMaskX, kMaskY, 0}, "Foreground", 2);
    // The square grows to the equivalent of 300 pixels against a disc of 200, so it overflows the
    // mask on all sides and what remains visible is round.
    inside->transform()->SetLocalScale(Vector3(3.f));
    inside->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    auto* outside = AddSprite("Outside", Square({0.2f, 0.3f, 1, 1}), {kMaskX, kMaskY, 0}, "Foreground", 3);
    // Stretched to 400 by 50 pixels' worth, twice as wide as the disc, so the hidden middle leaves
    // a bar showing on the left and on the right.
    outside->transform()->SetLocalScale(Vector3(4.f, 0.5f, 1));
    outside->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
    // Further from the camera and on the background layer, so it stays behind the meshes and the
    // foreground sprites.
    auto* back = AddSprite("Backdrop", Square({0.12f, 0.16f, 0.22f, 1}), {0, -3.2f, 5}, "Background", 0);
    back->transform()->SetLocalScale({17.f, 3.2f, 1});

    // Meshes: one of each primitive, lit; the middle group turns.
    auto* spin = GameObject::Create("Meshes");
    spin->transform()->SetPosition({0, -3.2f, 0});
    // The six meshes sit 2.2 units apart, from -5.5 to 5.5, centred on the parent so that the row
    // turns about its middle.
    AddMesh(PrimitiveType::Cube, {-5.5f, 0, 0}, {0.9f, 0.6f, 0.2f, 1}, 1.2f, spin->transform());
    AddMesh(PrimitiveType::Sphere, {-3.3f, 0, 0}, {0.3f, 0.7f, 0.9f, 1}, 1.4f, spin->transform());
    AddMesh(PrimitiveType::Cylinder, {-1.1f, 0, 0}, {0.8f, 0.3f, 0.6f, 1}, 0.7f, spin->transform());
    AddMesh(PrimitiveType::Capsule, {1.1f, 0, 0}, {0.5f, 0.9f, 0.4f, 1}, 0.7f, spin->transform());
    // White leaves the texture's own colours unchanged when the two are multiplied.
    auto* quad = AddMesh(PrimitiveType::Quad, {3.3f, 0, 0}, Color::White(), 1.4f, spin->transform());
    quad->GetComponent<MeshRenderer>()->material().mainTexture = Texture::Load("Sprites/Sample/Crate");
    // Tilted towards the camera, since a level plane would be seen edge-on.
    AddMesh(PrimitiveType::Plane, {5.5f, 0, 0}, {0.7f, 0.7f, 0.7f, 1}, 0.12f, spin->transform())
        ->transform()
        ->SetLocalEulerAngles({-60, 0, 0});

    // A trail behind a marker that follows the mouse.
    auto* follower = GameObject::Create("Follower");
    auto* dot = follower->AddComponent<SpriteRenderer>();
    dot->sprite = Disc(40);
    dot->color = {1, 1, 0.3f, 1};
    dot->SetSortingLayerName("Foreground");
    dot->sortingOrder = 10;
    auto* trail = follower->AddComponent<TrailRenderer>();
    trail->time = 0.6f;
    trail->startWidth = 0.35f;
    trail->endWidth = 0.f;
    // Width and opacity both run down to zero, so the tail thins and fades out instead of ending
    // in a hard edge.
    trail->SetColors({1, 0.9f, 0.2f, 1}, {1, 0.2f, 0.1f, 0});
    trail->SetSortingLayerName("Foreground");
    // One below the dot's order of 10 on the same layer, so the marker is drawn over its own
    // trail.
    trail->sortingOrder = 9;

    // A wave with a colour gradient.
    auto* lineGo = GameObject::Create("Wave");
    auto* line = lineGo->AddComponent<LineRenderer>();
    // The count is set before the loop so that each index written below has a slot.
    line->SetPositionCount(40);
    // Forty points make 39 gaps, hence the division by 39: point 0 is at x = -8 and point 39
    // exactly at 8. The phase reaches 19.5 radians, a little over three waves, and y stays within
    // 0.3 of -0.9.
    for (int i = 0; i < 40; ++i) line->SetPosition(i, {-8.f + 16.f * float(i) / 39.f, -0.9f + 0.3f * std::sin(float(i) * 0.5f), 0});
    line->startWidth = 0.08f;
    line->endWidth = 0.2f;
    line->SetColors({0.2f, 1, 1, 1}, {1, 0.3f, 1, 1});

    auto* fx = GameObject::Create("Effects")->AddComponent<ImageEffects>();
    fx->vignetteEnabled = true;
    fx->vignetteStrength = 0.6f;
    fx->vignetteColor = {0, 0, 0, 1};

    // Interface: a title, a counter, a radial gauge and a bar, at 1920 × 1080 reference units.
    auto* canvasGo = GameObject::Create("Canvas");
    canvasGo->AddComponent<Canvas>();
    canvasGo->AddComponent<CanvasScaler>()->referenceResolution = {1920, 1080};
    canvasGo->AddComponent<RectTransform>();
    // Anchored to the top centre, so the offset of -70 moves it down from the screen's upper edge
    // at any aspect ratio.
    auto* title = UiObject("Title", canvasGo->transform(), {0.5f, 1}, {0.5f, 1}, {0, -70}, {1400, 110})
                      ->AddComponent<Text>();
    title->text = kTitle;
    title->fontSize = 72;
    title->alignment = TextAnchor::MiddleCenter;
    // Anchored to the bottom right corner: the negative x moves the panel left and the positive y
    // moves it up, into the screen.
    auto* panel = UiObject("Panel", canvasGo->transform(), {1, 0}, {1, 0}, {-230, 330}, {380, 560});
    // The group's opacity applies to everything inside the panel, so the backing's 0.45 ends up
    // near 0.4.
    panel->AddComponent<CanvasGroup>()->SetAlpha(0.9f);
    auto* panelBack = panel->AddComponent<Image>();
    panelBack->color = {0, 0, 0, 0.45f};
    // Its text is left unset here; the driver receives this object below.
    auto* counter = UiObject("Counter", panel->transform(), {0.5f, 1}, {0.5f, 1}, {0, -50}, {360, 70})->AddComponent<Text>();
    counter->fontSize = 40;
    counter->alignment = TextAnchor::MiddleCenter;
    auto* radial = UiObject("Radial", panel->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 20}, {260, 260})
                       ->AddComponent<Image>();
    radial->sprite = "Sprites/Sample/Gauge";
    radial->color = {1, 0.8f, 0.2f, 1};
    // The filled type is what makes a fill amount visible; the bar below needs it for the same
    // reason.
    radial->type = Image::Type::Filled;
    radial->fillMethod = Image::FillMethod::Radial360;
    radial->fillOrigin = 2;
    auto* barBack = UiObject("BarBack", panel->transform(), {0.5f, 0}, {0.5f, 0}, {0, 60}, {320, 40})->AddComponent<Image>();
    barBack->color = {0.2f, 0.2f, 0.2f, 1};
    // Same anchor, offset and size as the backing, and created after it, so it covers the backing
    // and the unfilled part shows grey.
    auto* bar = UiObject("Bar", panel->transform(), {0.5f, 0}, {0.5f, 0}, {0, 60}, {320, 40})->AddComponent<Image>();
    bar->color = {0.2f, 0.9f, 0.3f, 1};
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;

    // Wired last, once every object it refers to exists.
    auto* driver = GameObject::Create("Driver")->AddComponent<SampleSceneDriver>();
    driver->follower = follower->transform();
    driver->spinner = spin->transform();
    driver->radialGauge = radial;
    driver->barGauge = bar;
    driver->counter = counter;
}

}  // namespace veka
