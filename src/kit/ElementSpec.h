#pragma once
#include <string>
#include <vector>

#include "kit/Theme.h"
#include "platform/core/Math.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace veka {

/// The kinds of element the scene kit makes.
enum class ElementKind { box, panel, label, button, toggle, image, gauge, list, pages, stack, sprite, collider };
const char* ElementKindName(ElementKind kind);

enum class ColliderShape { box, sphere, box2d, circle2d };

/// One element of a layout, read and checked against the theme: everything the kit needs to make it.
struct ElementSpec {
    std::string name;
    ElementKind kind = ElementKind::box;
    /// Where it stands in its file, for messages ("data/ui/practice.json: /Room/elements/2").
    std::string file, path;
    bool active = true;

    // Interface rectangle.
    Vector2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
    Vector2 position{0, 0}, size{100, 100};

    // Pictures and panels; a gauge's back.
    Color color = Color::White();
    std::string sprite;
    bool raycast = true;
    bool preserveAspect = false;

    // Text: labels, and the captions of buttons and toggles.
    std::string term;
    int textSize = 40;
    Color textColor = Color::Black();
    std::string font;
    TextAnchor align = TextAnchor::MiddleCenter;

    ButtonStyle style;

    // Gauges.
    Color fill = Color::White();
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

    std::vector<ElementSpec> children;

    std::string where() const { return file + ": " + path; }
};

}  // namespace veka
