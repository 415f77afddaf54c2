#pragma once
#include <string>
#include <vector>

#include "kit/Theme.h"
#include "platform/core/Math.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace veka {

/// The kinds of element the scene kit makes.
enum class ElementKind { box, panel, label, button, toggle, image, gauge, list, pages, stack, sprite, collider, background };
const char* ElementKindName(ElementKind kind);

enum class ColliderShape { box, sphere, box2d, circle2d };

/// One element of a layout, read and checked against the theme: everything the kit needs to make it.
struct ElementEntry {
    std::string name;
    ElementKind kind = ElementKind::box;
    /// Where it stands in its file, for messages ("data/ui/practice.json: /Room/elements/2").
    std::string file, path;
    bool active = true;
    /// Drawn over or under its siblings on purpose (a veil, a backdrop, a layer of the screen): the layout
    /// checks let it overlap them.
    bool overlay = false;

    // Interface rectangle.
    Vector2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
    Vector2 position{0, 0}, size{100, 100};

    // Pictures and panels; a gauge's back; a button's picture. A background covers its parent at its
    // picture's shape.
    Color color = Color::White();
    std::string sprite;
    /// A button's icon, beside its label.
    std::string icon;
    bool raycast = true;
    bool preserveAspect = false;

    // Text: labels, and the captions of buttons and toggles.
    std::string term;
    int textSize = 40;
    Color textColor = Color::Black();
    std::string font;
    Color strokeColor = Color::Clear();
    float strokeWidth = 0.f;
    TextAnchor align = TextAnchor::MiddleCenter;

    ButtonStyle style;

    // Gauges: the fill's colour and picture, inset from the back by `fillInset` on each side.
    Color fill = Color::White();
    std::string fillSprite;
    Vector2 fillInset{0, 0};
    Image::FillMethod fillMethod = Image::FillMethod::Horizontal;
    float value = 1.f;

    // Lists and stacks: the gap between items; lists: the scroll bar's width.
    float spacing = 0.f;
    float barWidth = 24.f;

    // World elements.
    Vector3 worldPosition{0, 0, 0}, worldScale{1, 1, 1}, worldRotation{0, 0, 0};
    std::string sortingLayer;
    int order = 0;
    ColliderShape shape = ColliderShape::box;
    Vector3 colliderSize{1, 1, 1};
    float radius = 0.5f;
    bool trigger = false;
    int layer = 0;

    std::vector<ElementEntry> children;

    std::string where() const { return file + ": " + path; }
};

}  // namespace veka
