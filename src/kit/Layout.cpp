/*
 * Turns one section of a layout file into live objects and hands them to the builder that wires
 * them. Build checks the declared needs, then passes the section's top-level entries to
 * SceneKit::Make, which makes their children too and records what it makes in made_. The typed
 * getters go through Find, which searches those records by name and kind, so their casts rest on
 * the kind check made there. The layout shares ownership of its file because the records point at
 * entries inside it.
 */
#include "kit/Layout.h"

#include <stdexcept>

#include "kit/PageSet.h"
#include "kit/ScrollList.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace veka {

namespace {

std::string KindList(std::initializer_list<ElementKind> kinds) {
    std::string out;
    for (ElementKind k : kinds) out += (out.empty() ? "" : " or ") + std::string(ElementKindName(k));
    return out;
}

// The match is one-way: a need for an image accepts a panel, but a need for a panel accepts
// nothing except a panel.
bool Fits(ElementKind wanted, ElementKind found) {
    // Panels (pictures with children) and backgrounds are pictures too.
    if (wanted == ElementKind::image)
        return found == ElementKind::image || found == ElementKind::panel || found == ElementKind::background;
    return wanted == found;
}

}  // namespace

void Layout::Check(const std::string& file, const std::string& section, std::span<const LayoutNeed> needs) {
    // The pointer returned by Load is a temporary that lives until this statement ends, long
    // enough for the reference passed on.
    Check(*LayoutFile::Load(file), section, needs);
}

void Layout::Check(const LayoutFile& file, const std::string& section, std::span<const LayoutNeed> needs) {
    const LayoutFile::Section& s = file.GetSection(section);
    for (const LayoutNeed& need : needs) {
        // Fail has to throw: past the check, the iterator is dereferenced, and for a missing name
        // it is end().
        auto it = s.byName.find(need.name);
        if (it == s.byName.end())
            file.root()[section]["elements"].Fail(std::string("an element named \"") + need.name + "\" (a " +
                                                  ElementKindName(need.kind) + ")");
        const ElementEntry& e = *it->second;
        if (!Fits(need.kind, e.kind))
            throw ContentError(e.where() + ": expected a " + ElementKindName(need.kind) + " for \"" + need.name +
                               "\" (found a " + ElementKindName(e.kind) + ")");
    }
}

Layout Layout::Build(const std::string& file, const std::string& section, Transform* parent,
                     std::span<const LayoutNeed> needs) {
    return Build(LayoutFile::Load(file), section, parent, needs);
}

Layout Layout::Build(std::shared_ptr<const LayoutFile> file, const std::string& section, Transform* parent,
                     std::span<const LayoutNeed> needs) {
    // Runs before anything is made, so a missing need throws without leaving half a screen under
    // the parent.
    Check(*file, section, needs);
    Layout layout;
    layout.file_ = std::move(file);
    layout.section_ = section;
    layout.needs_.assign(needs.begin(), needs.end());
    // The records keep the addresses of these entries, so they are read from file_, which lives as
    // long as the layout does.
    for (const ElementEntry& e : layout.file_->GetSection(section).elements) SceneKit::Make(e, parent, layout.made_);
    return layout;
}

ContentNode Layout::Settings() const { return file_->root()[section_]; }

const SceneKit::Made& Layout::Find(const std::string& name, std::initializer_list<ElementKind> kinds) const {
    // What a builder wires is declared, so that start-up checks it.
    if (!needs_.empty() && std::none_of(needs_.begin(), needs_.end(), [&](const LayoutNeed& n) { return name == n.name; }))
        throw std::logic_error("layout " + file_->name() + " " + section_ + ": \"" + name + "\" is wired but not declared");
    // Names are unique within a section, so the first match decides: the wrong kind throws at once
    // and the search goes no further.
    for (const SceneKit::Made& m : made_) {
        if (m.entry->name != name) continue;
        // An empty list of kinds accepts any element, which Object and Rect rely on.
        if (kinds.size() == 0) return m;
        for (ElementKind k : kinds)
            if (Fits(k, m.entry->kind)) return m;
        throw ContentError(m.entry->where() + ": expected a " + KindList(kinds) + " for \"" + name + "\" (found a " +
                           ElementKindName(m.entry->kind) + ")");
    }
    file_->root()[section_]["elements"].Fail("an element named \"" + name + "\"" +
                                             (kinds.size() ? " (a " + KindList(kinds) + ")" : std::string()));
}

GameObject* Layout::Object(const std::string& name) const { return Find(name, {}).object; }

RectTransform* Layout::Rect(const std::string& name) const {
    // SceneKit gives a RectTransform to interface elements; sprites and colliders are placed by
    // their plain transform.
    return Find(name, {}).object->GetComponent<RectTransform>();
}

Image* Layout::Picture(const std::string& name) const {
    return static_cast<veka::Image*>(Find(name, {ElementKind::image}).main);
}

Text* Layout::Label(const std::string& name) const { return static_cast<Text*>(Find(name, {ElementKind::label}).main); }

veka::Button* Layout::Button(const std::string& name) const {
    return static_cast<veka::Button*>(Find(name, {ElementKind::button}).main);
}

veka::Toggle* Layout::Toggle(const std::string& name) const {
    return static_cast<veka::Toggle*>(Find(name, {ElementKind::toggle}).main);
}

Image* Layout::Gauge(const std::string& name) const {
    // The main component recorded for a gauge is its inner fill, not the picture behind it.
    return static_cast<veka::Image*>(Find(name, {ElementKind::gauge}).main);
}

ScrollList* Layout::List(const std::string& name) const {
    return static_cast<ScrollList*>(Find(name, {ElementKind::list}).main);
}

PageSet* Layout::Pages(const std::string& name) const {
    return static_cast<PageSet*>(Find(name, {ElementKind::pages}).main);
}

SpriteRenderer* Layout::Sprite(const std::string& name) const {
    return static_cast<SpriteRenderer*>(Find(name, {ElementKind::sprite}).main);
}

// Stays a Component because the concrete class depends on the shape given in the file.
Component* Layout::Collider(const std::string& name) const { return Find(name, {ElementKind::collider}).main; }

}  // namespace veka
