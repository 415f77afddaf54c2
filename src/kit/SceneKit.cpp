/*
 * Turns layout entries into live object trees. `Make` creates the object, gives it either a plain
 * local transform or a `RectTransform`, lets a helper add the components of its kind, notes the
 * result in `made`, then calls itself for the children. The helpers return the component that
 * stands for the element, and a list also redirects its children to an inner object. Containers
 * are arranged once their children exist, and hiding an inactive element comes last. `MakeCanvas`
 * builds a root to hang such trees on, and `PerMode` picks one entry of a per-mode array.
 */
#include "kit/SceneKit.h"

#include <type_traits>

#include <nlohmann/json.hpp>

#include "kit/CoverParent.h"
#include "kit/OverlayMark.h"
#include "kit/PageSet.h"
#include "kit/ScrollList.h"
#include "kit/StackLayout.h"
#include "kit/Theme.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace veka {

namespace {

// `size` is measured against the anchors: where both anchors coincide it is the size itself, and
// where they span the parent it is added to the parent's size, so 0 fills the parent and a
// negative value leaves a margin.
RectTransform* Rect(GameObject* go, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 position, Vector2 size) {
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchors(anchorMin, anchorMax);
    rt->pivot = pivot;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return rt;
}

GameObject* Part(const std::string& name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                 Vector2 position, Vector2 size) {
    GameObject* go = GameObject::Create(name, parent);
    Rect(go, anchorMin, anchorMax, pivot, position, size);
    return go;
}

GameObject* Stretched(const std::string& name, Transform* parent) {
    return Part(name, parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
}

// Serves both labels and the captions inside buttons and toggles. Only a label entry may catch
// touches: a caption that did would lie over the control's own picture and take the touch in its
// place.
Text* AddText(GameObject* go, const ElementEntry& s, TextAnchor align) {
    auto* text = go->AddComponent<Text>();
    text->fontSize = s.textSize;
    text->color = s.textColor;
    text->font = s.font;
    text->strokeColor = s.strokeColor;
    text->strokeWidth = s.strokeWidth;
    text->alignment = align;
    text->raycastTarget = s.kind == ElementKind::label && s.raycast;
    if (!s.term.empty()) text->SetTerm(s.term);
    return text;
}

Image* AddImage(GameObject* go, Color color, const std::string& sprite, bool raycast) {
    auto* image = go->AddComponent<Image>();
    image->color = color;
    image->sprite = sprite;
    image->raycastTarget = raycast;
    return image;
}

/// A child spanning its parent less insets: left, bottom, right, top.
GameObject* Inset(const std::string& name, Transform* parent, Vector4 inset) {
    // Insets of 10, 20, 30, 40 give position (-10, -10) and size (-40, -60). In a 100 by 100
    // parent the child then runs from 10 to 70 across and from 20 to 60 up, which leaves 30 at the
    // right and 40 at the top.
    return Part(name, parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {(inset.x - inset.z) / 2.f, (inset.y - inset.w) / 2.f},
                {-(inset.x + inset.z), -(inset.y + inset.w)});
}

// The picture goes on the button's own object and takes the touches; icon and label are children
// that let them through.
Component* MakeButton(GameObject* go, const ElementEntry& s) {
    auto* image = AddImage(go, s.color, s.sprite, true);
    auto* button = go->AddComponent<Button>();
    button->targetGraphic = Ref<Graphic>(image);
    Vector4 box = s.style.labelInset;
    if (!s.icon.empty()) {
        // The icon opens the label's box, which keeps the rest.
        const float side = s.style.iconSize;
        // Centred between the bottom and top insets, so the icon stays level with the label when
        // the two differ.
        GameObject* icon = Part("Icon", go->transform(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f},
                                {box.x, (box.y - box.w) / 2.f}, {side, side});
        AddImage(icon, Color::White(), s.icon, false)->preserveAspect = true;
        // With a left inset of 20 and an icon of 60 the label starts at 80.
        box.x += side;
    }
    GameObject* label = Inset("Label", go->transform(), box);
    AddText(label, s, TextAnchor::MiddleCenter);
    // The label is made even when no caption is drawn, because its text carries the entry's term.
    if (!s.style.caption) label->SetActive(false);
    return button;
}

// Everything is measured from the side of the box. A box of 60 gives a check mark of 40 and a gap
// of 20, so the label is moved by 40 and narrowed by 80: it starts 80 from the left and ends at
// the right edge. The box is the part that takes touches.
Component* MakeToggle(GameObject* go, const ElementEntry& s) {
    auto* toggle = go->AddComponent<Toggle>();
    const float box = s.style.box;
    GameObject* frame = Part("Box", go->transform(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {box, box});
    toggle->targetGraphic = Ref<Graphic>(AddImage(frame, s.color, s.sprite, true));
    GameObject* mark = Part("Checkmark", frame->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                            {box * 2.f / 3.f, box * 2.f / 3.f});
    toggle->graphic = Ref<Graphic>(AddImage(mark, s.style.mark, s.style.markSprite, false));
    const float gap = box / 3.f;
    GameObject* label = Part("Label", go->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {(box + gap) / 2.f, 0},
                             {-(box + gap), 0});
    AddText(label, s, TextAnchor::MiddleLeft);
    return toggle;
}

// Returns the fill, not the frame, so whoever holds the element's main component can change the
// amount shown directly. `fillInset` has one value for left and right and one for bottom and top.
Component* MakeGauge(GameObject* go, const ElementEntry& s) {
    AddImage(go, s.color, s.sprite, s.raycast);
    const Vector4 inset{s.fillInset.x, s.fillInset.y, s.fillInset.x, s.fillInset.y};
    auto* fill = AddImage(Inset("Fill", go->transform(), inset), s.fill, s.fillSprite, false);
    fill->type = Image::Type::Filled;
    fill->fillMethod = s.fillMethod;
    fill->SetFillAmount(s.value);
    return fill;
}

// Needs the `RectTransform` already on `go`, since the list's own rectangle serves as its
// viewport. `childParent` is changed to the content object, so that the entry's children scroll
// with it and not with the bar.
Component* MakeList(GameObject* go, const ElementEntry& s, Transform*& childParent) {
    AddImage(go, s.color, s.sprite, true);
    auto* list = go->AddComponent<ScrollList>();
    list->spacing = s.spacing;
    list->viewport = Ref<RectTransform>(go->GetComponent<RectTransform>());
    // Hangs from the top edge and leaves the bar's strip free: a bar of 40 shifts the content by
    // -20 and narrows it by 40, so its right edge stops where the bar begins. Its height starts at
    // 0.
    GameObject* content = Part("Content", go->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {-s.barWidth / 2.f, 0},
                               {-s.barWidth, 0});
    list->content = Ref<RectTransform>(content->GetComponent<RectTransform>());
    GameObject* barObject = Part("Scrollbar", go->transform(), {1, 0}, {1, 1}, {1, 0.5f}, {0, 0}, {s.barWidth, 0});
    auto* bar = barObject->AddComponent<Scrollbar>();
    bar->targetGraphic = Ref<Graphic>(AddImage(barObject, s.color, "", true));
    bar->direction = Scrollbar::Direction::TopToBottom;
    GameObject* handle = Stretched("Handle", barObject->transform());
    AddImage(handle, s.fill, "", false);
    bar->handleRect = Ref<RectTransform>(handle->GetComponent<RectTransform>());
    list->scrollbar = Ref<Scrollbar>(bar);
    // The listener keeps a `Ref` and tests it before the call, so a bar change that finds the list
    // gone does nothing.
    Ref<ScrollList> target(list);
    bar->onValueChanged.AddWiredListener(Ref<Object>(list), [target](float v) {
        if (target) target->ScrollTo(v);
    });
    childParent = content->transform();
    return list;
}

Component* MakeSprite(GameObject* go, const ElementEntry& s) {
    auto* sprite = go->AddComponent<SpriteRenderer>();
    sprite->SetSprite(s.sprite);
    sprite->color = s.color;
    // An entry without a layer keeps the renderer's own default.
    if (!s.sortingLayer.empty()) sprite->SetSortingLayerName(s.sortingLayer);
    sprite->sortingOrder = s.order;
    return sprite;
}

// `Size` is deduced from the argument: a float is a radius, anything else a box size. The branch
// is chosen at compile time, so a collider type needs just the setter for its own shape.
template <class C, class Size>
Component* AddCollider(GameObject* go, bool trigger, const Size& size) {
    auto* c = go->AddComponent<C>();
    if constexpr (std::is_same_v<Size, float>) c->SetRadius(size);
    else c->SetSize(size);
    c->SetTrigger(trigger);
    return c;
}

Component* MakeCollider(GameObject* go, const ElementEntry& s) {
    go->SetLayer(s.layer);
    switch (s.shape) {
        case ColliderShape::box: return AddCollider<BoxCollider>(go, s.trigger, s.colliderSize);
        case ColliderShape::sphere: return AddCollider<SphereCollider>(go, s.trigger, s.radius);
        // The 2D box takes x and y of the size and drops z.
        case ColliderShape::box2d: return AddCollider<BoxCollider2D>(go, s.trigger, Vector2(s.colliderSize));
        case ColliderShape::circle2d: return AddCollider<CircleCollider2D>(go, s.trigger, s.radius);
    }
    return nullptr;
}

}  // namespace

// `made` keeps the address of `s`, so the entries must outlive it and must not move while it is in
// use.
GameObject* SceneKit::Make(const ElementEntry& s, Transform* parent, std::vector<Made>& made) {
    GameObject* go = GameObject::Create(s.name, parent);
    Transform* childParent = go->transform();
    Component* main = nullptr;
    if (s.kind == ElementKind::sprite || s.kind == ElementKind::collider) {
        // The "world" values are set as local ones, so they count from the parent when there is
        // one.
        go->transform()->SetLocalPosition(s.worldPosition);
        go->transform()->SetLocalEulerAngles(s.worldRotation);
        go->transform()->SetLocalScale(s.worldScale);
        main = s.kind == ElementKind::sprite ? MakeSprite(go, s) : MakeCollider(go, s);
    } else {
        // The rectangle is the main component until a case below replaces it, so a kind without a
        // case still records one.
        main = Rect(go, s.anchorMin, s.anchorMax, s.pivot, s.position, s.size);
        switch (s.kind) {
            case ElementKind::panel:
            case ElementKind::image: {
                auto* image = AddImage(go, s.color, s.sprite, s.raycast);
                image->preserveAspect = s.preserveAspect;
                main = image;
                break;
            }
            case ElementKind::background: {
                auto* image = AddImage(go, s.color, s.sprite, s.raycast);
                auto* cover = go->AddComponent<CoverParent>();
                const auto picture = Texture::Load(s.sprite);
                // A missing picture or one of height 0 leaves the component's own aspect and
                // avoids a division by zero. A picture of 2048 by 1024 gives 2. The aspect has to
                // be set before `Fit`.
                if (picture && picture->height() > 0) cover->aspect = float(picture->width()) / float(picture->height());
                cover->Fit();
                main = image;
                break;
            }
            case ElementKind::label: main = AddText(go, s, s.align); break;
            case ElementKind::button: main = MakeButton(go, s); break;
            case ElementKind::toggle: main = MakeToggle(go, s); break;
            case ElementKind::gauge: main = MakeGauge(go, s); break;
            case ElementKind::list: main = MakeList(go, s, childParent); break;
            case ElementKind::pages: main = go->AddComponent<PageSet>(); break;
            case ElementKind::stack: main = go->AddComponent<StackLayout>(); static_cast<StackLayout*>(main)->spacing = s.spacing; break;
            default: break;
        }
    }
    if (s.overlay) go->AddComponent<OverlayMark>();
    // Recorded before the children, so an element stands ahead of its descendants in `made`.
    made.push_back({&s, go, main});
    for (const ElementEntry& child : s.children) {
        GameObject* c = Make(child, childParent, made);
        // Pages are added in the order of the entries, so a page's index is its place among the
        // children.
        if (s.kind == ElementKind::pages) static_cast<PageSet*>(main)->pages.push_back(Ref<GameObject>(c));
    }
    // Arranging waits until all children are made, as it works on the finished set. A child marked
    // inactive was already hidden by its own call, so a stack finds it hidden here.
    if (s.kind == ElementKind::list) static_cast<ScrollList*>(main)->Arrange();
    if (s.kind == ElementKind::pages) static_cast<PageSet*>(main)->Show(0);
    if (s.kind == ElementKind::stack) static_cast<StackLayout*>(main)->Arrange();
    // Comes last, so the children are built and arranged before the element itself is switched
    // off.
    if (!s.active) go->SetActive(false);
    return go;
}

// The theme is fetched before the object is created, so a damaged theme file throws without
// leaving a half-built canvas in the scene.
Canvas* SceneKit::MakeCanvas(const std::string& name) {
    const Theme& theme = Theme::Current();
    GameObject* go = GameObject::Create(name);
    go->AddComponent<RectTransform>();
    auto* canvas = go->AddComponent<Canvas>();
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->referenceResolution = theme.referenceResolution;
    scaler->matchWidthOrHeight = theme.matchWidthOrHeight;
    go->AddComponent<GraphicRaycaster>();
    return canvas;
}

// The mode is used directly as an index, so the entries must follow the order of the enum. The
// exact count is checked first: a missing or extra entry fails here whichever mode is asked for.
ContentNode SceneKit::PerMode(const ContentNode& array, DifficultyMode mode) {
    if (!array.json().is_array() || array.size() != size_t(EnumCount<DifficultyMode>()))
        array.Fail("an array of " + std::to_string(EnumCount<DifficultyMode>()) + " entries, one per difficulty mode");
    return array[size_t(mode)];
}

}  // namespace veka
