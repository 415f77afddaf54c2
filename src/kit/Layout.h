#pragma once
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "kit/LayoutFile.h"
#include "kit/SceneKit.h"

namespace veka {

class Button;
class Collider;
class GameObject;
class Image;
class PageSet;
class RectTransform;
class ScrollList;
class SpriteRenderer;
class Text;
class Toggle;
class Transform;

/// An element a builder wires: checked at start-up and when the screen is built.
struct LayoutNeed {
    const char* name;
    ElementKind kind;
};

/// The elements of one layout section, made under a parent, for a builder to find by name and wire.
/// Pointers are for the build: keep `Ref`s beyond it.
class Layout {
public:
    /// Makes section `section` of `data/<file>` under `parent`. Throws `ContentError` (file, place in it,
    /// what was expected) for a damaged file, a missing section, or a need the section lacks.
    static Layout Build(const std::string& file, const std::string& section, Transform* parent,
                        std::span<const LayoutNeed> needs);
    static Layout Build(std::shared_ptr<const LayoutFile> file, const std::string& section, Transform* parent,
                        std::span<const LayoutNeed> needs);
    /// The same checks, making nothing.
    static void Check(const std::string& file, const std::string& section, std::span<const LayoutNeed> needs);
    static void Check(const LayoutFile& file, const std::string& section, std::span<const LayoutNeed> needs);

    GameObject* Object(const std::string& name) const;
    RectTransform* Rect(const std::string& name) const;
    /// A panel's or an image's picture.
    veka::Image* Picture(const std::string& name) const;
    Text* Label(const std::string& name) const;
    veka::Button* Button(const std::string& name) const;
    veka::Toggle* Toggle(const std::string& name) const;
    /// A gauge's fill (its fill amount is the gauge's value).
    veka::Image* Gauge(const std::string& name) const;
    ScrollList* List(const std::string& name) const;
    PageSet* Pages(const std::string& name) const;
    SpriteRenderer* Sprite(const std::string& name) const;
    Component* Collider(const std::string& name) const;

    /// The section's own values, beside its elements.
    ContentNode Settings() const;
    const LayoutFile& file() const { return *file_; }
    /// Every element made, in order.
    const std::vector<SceneKit::Made>& made() const { return made_; }

private:
    const SceneKit::Made& Find(const std::string& name, std::initializer_list<ElementKind> kinds) const;

    std::shared_ptr<const LayoutFile> file_;
    std::string section_;
    std::vector<LayoutNeed> needs_;
    std::vector<SceneKit::Made> made_;
};

}  // namespace veka
