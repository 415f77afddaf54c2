/*
 * Turns layout JSON into sections of checked elements, with the colours, text styles and button
 * styles already looked up in the theme. Text comes in through `Load` or `Parse`, `Read` walks the
 * sections, and `ReadElement` fills one entry and goes back through `ReadElements` for its
 * children. Names are claimed in the section while the tree is read, and bound to addresses only
 * once it is complete. Checks rely on `Fail` not returning: the lines after them use the value as
 * good. Files that `Load` reads are shared through a cache until `Forget` empties it.
 */
#include "kit/LayoutFile.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/core/PerEngine.h"
#include "platform/physics/LayerMask.h"

namespace veka {

namespace {

// Keyed by relative path alone, not by theme: a cached layout keeps the colours and styles it was
// read with.
PerEngine<std::map<std::string, std::shared_ptr<const LayoutFile>>> files;

// The position of a name here is cast to `ElementKind`, and back in `ElementKindName`, so both
// lists must keep the same order: "gauge" is 6 in each.
const std::vector<std::string> kKinds = {"box",   "panel", "label", "button", "toggle",   "image",
                                         "gauge", "list",  "pages", "stack",  "sprite", "collider", "background"};
// Positions are cast straight to `TextAnchor`, so the order has to follow that enumeration.
const std::vector<std::string> kAligns = {"UpperLeft",  "UpperCenter",  "UpperRight", "MiddleLeft", "MiddleCenter",
                                          "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
const std::vector<std::string> kFills = {"horizontal", "vertical", "radial"};
// Same order as `ColliderShape`: "box2d" at 2 becomes `ColliderShape::box2d`.
const std::vector<std::string> kShapes = {"box", "sphere", "box2d", "circle2d"};
// One set serves all kinds. A key that belongs to another kind, such as "radius" on a label,
// passes and is ignored, while a new key has to be added here before `ReadElement` can accept it.
const std::set<std::string> kKeys = {
    "name",  "kind",     "active",     "anchor",   "anchorMin",  "anchorMax", "stretch",  "pivot",
    "position", "size",  "color",      "sprite",   "raycast",    "preserveAspect", "term", "textSize",
    "font",  "align",    "style",      "fill",     "fillMethod", "value",     "spacing",  "barWidth",
    "rotation", "scale", "sortingLayer", "order",  "shape",      "radius",    "trigger",  "layer",
    "children", "overlay", "icon", "fillSprite", "fillInset"};

Vector2 Pair(const ContentNode& node) {
    if (!node.json().is_array() || node.size() != 2) node.Fail("two numbers");
    return {node[0].Float(), node[1].Float()};
}

// Interface lengths in pixels, and world coordinates: a damaged value is named rather than laid out far away.
constexpr float kMostPixels = 16384.f;
constexpr float kMostWorld = 100000.f;

// The comparison is negated so that NaN, which compares false with everything, is refused too.
// Both limits are allowed.
float Within(const ContentNode& node, float most) {
    const float v = node.Float();
    if (!(std::fabs(v) <= most)) node.Fail("a number from " + std::to_string(int(-most)) + " to " + std::to_string(int(most)));
    return v;
}

Vector2 PixelPair(const ContentNode& node) {
    if (!node.json().is_array() || node.size() != 2) node.Fail("two numbers");
    return {Within(node[0], kMostPixels), Within(node[1], kMostPixels)};
}

Vector3 WorldTriple(const ContentNode& node) {
    if (!node.json().is_array() || node.size() != 3) node.Fail("three numbers");
    return {Within(node[0], kMostWorld), Within(node[1], kMostWorld), Within(node[2], kMostWorld)};
}

// Anchors and pivots are fractions of the parent's and the element's own rectangle.
Vector2 Fractions(const ContentNode& node) {
    const Vector2 v = Pair(node);
    for (size_t i = 0; i < 2; ++i)
        if (!(v[int(i)] >= 0.f && v[int(i)] <= 1.f)) node[i].Fail("a fraction from 0 to 1");
    return v;
}

Vector3 Triple(const ContentNode& node) {
    if (!node.json().is_array() || node.size() != 3) node.Fail("three numbers");
    return {node[0].Float(), node[1].Float(), node[2].Float()};
}

// World kinds are placed by `worldPosition`, `worldRotation` and `worldScale`; the others use the
// interface rectangle.
bool IsWorld(ElementKind kind) { return kind == ElementKind::sprite || kind == ElementKind::collider; }

// Leaves `textColor` to the caller, since buttons and toggles take it from their style and labels
// from "color".
void SetText(ElementEntry& e, const TextStyle& style) {
    e.textSize = style.size;
    e.font = style.font;
    e.strokeColor = style.stroke;
    e.strokeWidth = style.strokeWidth;
}

}  // namespace

const char* ElementKindName(ElementKind kind) { return kKinds[size_t(kind)].c_str(); }

// The current theme is consulted only on a miss. A file that fails to read is never stored, so the
// next call tries it again.
std::shared_ptr<const LayoutFile> LayoutFile::Load(const std::string& relative) {
    auto& cache = files.value();
    if (auto it = cache.find(relative); it != cache.end()) return it->second;
    auto file = Read(ContentFile::Load(relative), Theme::Current());
    cache[relative] = file;
    return file;
}

// Layouts already handed out stay alive through their shared pointers; only later loads read the
// files again.
void LayoutFile::Forget() { files.value().clear(); }

// Goes round the cache both ways, and uses the caller's theme instead of the current one.
std::shared_ptr<const LayoutFile> LayoutFile::Parse(const std::string& text, const std::string& name,
                                                    const Theme& theme) {
    return Read(ContentFile::Parse(text, name), theme);
}

std::shared_ptr<const LayoutFile> LayoutFile::Read(ContentFile content, const Theme& theme) {
    std::shared_ptr<LayoutFile> file(new LayoutFile());
    file->content_ = std::move(content);
    const ContentNode root = file->content_.root();
    if (!root.json().is_object()) root.Fail("an object of sections");
    for (const auto& [key, value] : root.json().items()) {
        const ContentNode section = root[key];
        // Members without "elements" are passed over here, so `GetSection` reports them just as it
        // does a missing name.
        if (!section.Has("elements")) continue;
        auto read = std::make_unique<Section>();
        read->name = key;
        file->ReadElements(section["elements"], theme, *read, read->elements);
        // Indexed once the tree is whole: the vectors no longer move.
        auto index = [&read](auto& self, const std::vector<ElementEntry>& list) -> void {
            for (const ElementEntry& e : list) {
                // Replaces the null that `ReadElement` left when it claimed the name.
                read->byName[e.name] = &e;
                self(self, e.children);
            }
        };
        index(index, read->elements);
        // Moves the pointer and not the `Section`, so the addresses in `byName` stay good.
        file->sections_[key] = std::move(read);
    }
    return file;
}

// The reference lives only as long as this `LayoutFile`.
const LayoutFile::Section& LayoutFile::GetSection(const std::string& section) const {
    auto it = sections_.find(section);
    if (it == sections_.end()) root().Fail("a section \"" + section + "\" with \"elements\"");
    return *it->second;
}

void LayoutFile::ReadElements(const ContentNode& list, const Theme& theme, Section& section,
                              std::vector<ElementEntry>& into) {
    for (const ContentNode& node : list.Items()) into.push_back(ReadElement(node, theme, section));
}

// Later steps override earlier ones: theme style first, then the element's own "size", then the
// fixed rectangle of a background.
ElementEntry LayoutFile::ReadElement(const ContentNode& n, const Theme& theme, Section& section) {
    if (!n.json().is_object()) n.Fail("an element (an object with a name and a kind)");
    for (const auto& [key, value] : n.json().items())
        if (!kKeys.count(key)) n[key].Fail("no such key (a misspelt one?)");
    ElementEntry e;
    e.file = n.file();
    e.path = n.path();
    e.name = n["name"].String();
    if (e.name.empty()) n["name"].Fail("a name that is not empty");
    // A second element of a name would be found in place of the first.
    if (section.byName.count(e.name)) n["name"].Fail("a name used once in its section (\"" + e.name + "\" is taken)");
    // Claimed before the children are read, so a descendant cannot reuse its parent's name either.
    section.byName[e.name] = nullptr;
    e.kind = ElementKind(n["kind"].Enum(kKinds));
    e.active = n.Bool("active", true);
    e.overlay = n.Bool("overlay", e.kind == ElementKind::background);

    if (IsWorld(e.kind)) {
        if (n.Has("position")) e.worldPosition = WorldTriple(n["position"]);
        if (n.Has("rotation")) e.worldRotation = WorldTriple(n["rotation"]);
        if (n.Has("scale")) e.worldScale = WorldTriple(n["scale"]);
    } else {
        // Comes before the anchor keys so that they can narrow it: "stretch" with "anchorMax" [1,
        // 0.5] gives anchors from (0, 0) to (1, 0.5).
        if (n.Has("stretch") && n["stretch"].Bool()) {
            e.anchorMin = {0, 0};
            e.anchorMax = {1, 1};
            e.size = {0, 0};
        }
        if (n.Has("anchor")) e.anchorMin = e.anchorMax = Fractions(n["anchor"]);
        if (n.Has("anchorMin")) e.anchorMin = Fractions(n["anchorMin"]);
        if (n.Has("anchorMax")) e.anchorMax = Fractions(n["anchorMax"]);
        if (n.Has("pivot")) e.pivot = Fractions(n["pivot"]);
        if (n.Has("position")) e.position = PixelPair(n["position"]);
    }

    switch (e.kind) {
        case ElementKind::button:
        case ElementKind::toggle:
            e.style = n.Has("style") ? theme.Button(n["style"]) : theme.Button(e.kind == ElementKind::button ? "primary" : "toggle");
            e.size = e.style.size;
            e.textColor = e.style.label;
            e.color = e.style.color;
            // A toggle takes its box picture from the style alone; its "sprite" and "icon" keys
            // are not read.
            e.sprite = e.kind == ElementKind::button ? n.String("sprite", e.style.sprite) : e.style.boxSprite;
            e.icon = e.kind == ElementKind::button ? n.String("icon", "") : "";
            SetText(e, e.style.text);
            break;
        case ElementKind::label:
            // "textSize" names a theme style, which also brings a font and a stroke, so "font" is
            // applied after it.
            SetText(e, n.Has("textSize") ? theme.Text(n["textSize"]) : theme.Text("body"));
            if (n.Has("font")) e.font = theme.Font(n["font"]);
            e.textColor = n.Has("color") ? theme.Colour(n["color"]) : theme.Colour("ink");
            e.raycast = n.Bool("raycast", false);
            break;
        case ElementKind::gauge:
            e.color = n.Has("color") ? theme.Colour(n["color"]) : theme.Colour("ink");
            e.fill = theme.Colour(n["fill"]);
            e.fillMethod = n.Has("fillMethod") ? std::array{Image::FillMethod::Horizontal, Image::FillMethod::Vertical,
                                                            Image::FillMethod::Radial360}[size_t(n["fillMethod"].Enum(kFills))]
                                               : Image::FillMethod::Horizontal;
            // An out-of-range value is held, not refused: 1.5 becomes 1.
            e.value = std::clamp(n.Float("value", 1.f), 0.f, 1.f);
            e.raycast = n.Bool("raycast", false);
            e.sprite = n.String("sprite", "");
            e.fillSprite = n.String("fillSprite", "");
            if (n.Has("fillInset")) e.fillInset = Pair(n["fillInset"]);
            break;
        case ElementKind::sprite:
            e.sprite = n["sprite"].String();
            e.color = n.Has("color") ? theme.Colour(n["color"]) : Color::White();
            e.sortingLayer = n.String("sortingLayer", "");
            e.order = n.Int("order", 0);
            break;
        case ElementKind::collider: {
            e.shape = ColliderShape(n["shape"].Enum(kShapes));
            if (e.shape == ColliderShape::box) e.colliderSize = WorldTriple(n["size"]);
            if (e.shape == ColliderShape::box2d) {
                (void)Pair(n["size"]);  // two numbers
                // `Pair` has made sure that both entries exist; here each is held to the world
                // limit, with a depth of 0.
                e.colliderSize = Vector3(Within(n["size"][0], kMostWorld), Within(n["size"][1], kMostWorld), 0.f);
            }
            if (e.shape == ColliderShape::sphere || e.shape == ColliderShape::circle2d) {
                e.radius = Within(n["radius"], kMostWorld);
                // `Within` lets zero and negative numbers through, so the sign needs its own
                // check.
                if (e.radius <= 0.f) n["radius"].Fail("a positive radius");
            }
            e.trigger = n.Bool("trigger", false);
            if (n.Has("layer")) {
                e.layer = LayerMask::NameToLayer(n["layer"].String());
                // A negative index means that no layer has this name. Without the key the element
                // stays on layer 0.
                if (e.layer < 0) n["layer"].Fail("the name of a physics layer");
            }
            break;
        }
        default:
            e.color = n.Has("color") ? theme.Colour(n["color"]) : theme.Colour("white");
            e.raycast = n.Bool("raycast", e.kind == ElementKind::panel || e.kind == ElementKind::image);
            break;
    }
    // Runs after the switch so that it wins over a button style's size. World kinds are left out
    // because a collider's "size" is in world units and may hold three numbers.
    if (!IsWorld(e.kind) && n.Has("size")) e.size = PixelPair(n["size"]);
    if (e.kind == ElementKind::image || e.kind == ElementKind::panel) e.sprite = n.String("sprite", "");
    if (e.kind == ElementKind::background) {
        e.sprite = n["sprite"].String();
        e.raycast = n.Bool("raycast", false);
        // Overrides any anchors and size read above, so a background with "size" [200, 100] still
        // ends at {0, 0}; its position and pivot are kept.
        e.anchorMin = {0, 0};
        e.anchorMax = {1, 1};
        e.size = {0, 0};
    }
    e.preserveAspect = n.Bool("preserveAspect", false);
    e.term = n.String("term", "");
    if (n.Has("align")) e.align = TextAnchor(n["align"].Enum(kAligns));
    if (e.kind == ElementKind::list || e.kind == ElementKind::stack)
        e.spacing = n.Has("spacing") ? Within(n["spacing"], kMostPixels) : 0.f;
    if (e.kind == ElementKind::list) {
        e.barWidth = n.Has("barWidth") ? Within(n["barWidth"], kMostPixels) : 24.f;
        if (e.barWidth < 0.f) n["barWidth"].Fail("a width of 0 or more");
        e.fill = n.Has("fill") ? theme.Colour(n["fill"]) : theme.Colour("ink");
    }
    if (n.Has("children")) {
        // A collider is refused for having the key at all, even with an empty list.
        if (IsWorld(e.kind) && e.kind != ElementKind::sprite) n["children"].Fail("no children (a collider holds none)");
        ReadElements(n["children"], theme, section, e.children);
    }
    return e;
}

}  // namespace veka
