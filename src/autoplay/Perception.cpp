/*
 * Reads from the running game what a player could see: targets in view, controls that can be
 * touched, labels, counters and gauges. Interface elements are found by name through Lookup, which
 * remembers the matches for each name and searches the scenes again only when something has
 * changed. Whether a match is shown is checked afresh at every reading, so hidden elements may
 * stay in the cache. Several results point into the game's objects or into reused lists, and
 * should be used at once rather than kept.
 */
#include "autoplay/Perception.h"

#include <algorithm>
#include <cstdio>

#include "mission/Chronometer.h"
#include "mission/GameplayManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/CompositeCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "targets/Target.h"
#include "targets/TargetSprite.h"

namespace veka {

namespace {
// This is both the space reserved and the limit on targets listed, so the list does not grow while
// playing.
constexpr size_t kTargets = 64;
constexpr size_t kHits = 32;

size_t ObjectCount() {
    size_t n = 0;
    for (Scene* scene : Engine::Current().scenes().AllScenes()) n += scene->objectCount();
    return n;
}

// Walks every loaded scene without recursion, inactive objects included. The stack gives back the
// last child first: a root with children A and B is visited as root, B, A. Matches for a name are
// kept in that order, and readers take the first that suits.
template <class F>
void ForEachObject(F&& f) {
    for (Scene* scene : Engine::Current().scenes().AllScenes())
        for (GameObject* root : scene->GetRootGameObjects()) {
            std::vector<GameObject*> stack{root};
            while (!stack.empty()) {
                GameObject* go = stack.back();
                stack.pop_back();
                f(*go);
                for (size_t i = 0; i < go->childCount(); ++i) stack.push_back(go->child(i));
            }
        }
}

/// Whether `go` is the element `path` names: "Name", or "Outer/…/Name" for one under those objects.
bool IsElement(const GameObject& go, std::string_view path) {
    // The last name must be the object's own; the outer ones are then looked for upwards. For
    // "PausePopup/Podium" the object must be called Podium and have a PausePopup somewhere above
    // it, with other objects allowed between.
    size_t cut = path.rfind('/');
    if (go.name() != (cut == std::string_view::npos ? path : path.substr(cut + 1))) return false;
    const GameObject* above = go.parentObject();
    while (cut != std::string_view::npos) {
        path = path.substr(0, cut);
        cut = path.rfind('/');
        const std::string_view outer = cut == std::string_view::npos ? path : path.substr(cut + 1);
        while (above && above->name() != outer) above = above->parentObject();
        if (!above) return false;
        // Stepping past the match makes each outer name use an ancestor of its own, so "A/A/B"
        // needs two objects named A above B.
        above = above->parentObject();
    }
    return true;
}

/// The pose a flat target shows: the name of the first shown child of its "Body".
const std::string* ShownPose(const Component& target) {
    // Only direct children are searched for the body. The result points at the pose object's own
    // name, or is null when there is no body or no pose is switched on.
    const GameObject* root = target.gameObject();
    const GameObject* go = nullptr;
    for (size_t i = 0; i < root->childCount() && !go; ++i)
        if (root->child(i)->name() == "Body") go = root->child(i);
    if (!go) return nullptr;
    for (size_t i = 0; i < go->childCount(); ++i)
        if (const GameObject* pose = go->child(i); pose->activeSelf()) return &pose->name();
    return nullptr;
}

// No value means the target is not to be seen now. A component that is neither of the two known
// kinds counts as seen at its own position.
std::optional<Vector3> ShownBody(const Component& target) {
    if (const auto* flat = dynamic_cast<const TargetSprite*>(&target)) {
        // A flat target is seen while it stands out of cover (its shapes are put away behind it), not struck down.
        if (flat->IsDead()) return std::nullopt;
        // Either of the two shapes being enabled is enough.
        const bool reachable = (flat->_helper && flat->_helper->isActiveAndEnabled()) ||
                               (flat->_colliderShape && flat->_colliderShape->isActiveAndEnabled());
        if (!reachable) return std::nullopt;
        return target.transform()->position();
    }
    const auto* popUp = dynamic_cast<const Target*>(&target);
    if (!popUp) return target.transform()->position();
    // A target is seen while it stands, not struck down nor gone behind cover; its body is what the eye follows.
    if (popUp->IsDead() || popUp->IsDisappear()) return std::nullopt;
    for (const Ref<Component>& body : popUp->triggers)
        if (const Component* b = body.Get(); b && b->isActiveAndEnabled()) return b->transform()->position();
    // With no body enabled, the target's own position serves, but only once it counts as having
    // appeared.
    if (!popUp->IsAppear()) return std::nullopt;
    return target.transform()->position();
}
}  // namespace

Perception::Perception() {
    targets_.reserve(kTargets);
    hits_.reserve(kHits);
}

GameplayManager* Perception::gameplay() const { return GameplayManager::Current(); }

// The same list is refilled at each call, so a reference kept from an earlier call shows the new
// targets. It is empty without a mission controller or a main camera.
const std::vector<Perception::Target>& Perception::VisibleTargets() {
    targets_.clear();
    GameplayManager* g = gameplay();
    const Camera* camera = Camera::main();
    if (!g || !camera) return targets_;
    for (const Ref<Component>& ref : g->Targets()) {
        const Component* target = ref.Get();
        if (!target || !target->isActiveAndEnabled() || targets_.size() >= kTargets) continue;
        const auto shown = ShownBody(*target);
        if (!shown) continue;
        const Vector3 p = camera->WorldToScreenPoint(*shown);
        // The z is the distance in front of the camera, so zero or less lies behind it and its x
        // and y mean nothing. Points exactly on the screen's edge are kept.
        if (p.z <= 0.f || p.x < 0.f || p.y < 0.f || p.x > float(Screen::width) || p.y > float(Screen::height)) continue;
        targets_.push_back(Target{Vector2(p.x, p.y), p.z, ShownPose(*target)});
    }
    // Nearest first, so a caller taking the front of the list gets the closest target.
    std::sort(targets_.begin(), targets_.end(), [](const Target& a, const Target& b) { return a.depth < b.depth; });
    return targets_;
}

std::optional<float> Perception::Clock() const {
    GameplayManager* g = gameplay();
    if (!g || !g->chronometer) return std::nullopt;
    return g->chronometer->CurrentTime();
}

void Perception::Rescan() {
    Scene* active = Engine::Current().scenes().GetActiveScene();
    // Both caches belong to one active scene and are dropped together when another takes its
    // place.
    if (scene_.Get() == active) return;
    scene_ = Ref<Scene>(active);
    buttons_.clear();
    elements_.clear();
}

// The flag must suit the cache: buttons_ holds Selectable components and elements_ holds
// RectTransform ones, and the readers cast back without checking. The returned list lives inside
// the cache, so it must be used before the next lookup, which may move or clear it.
const std::vector<Ref<Component>>& Perception::Lookup(std::vector<Named>& cache, const std::string& name, bool buttons) {
    Rescan();
    for (Named& n : cache) {
        if (n.name != name) continue;
        const bool stale = std::any_of(n.found.begin(), n.found.end(), [](const Ref<Component>& r) { return !r; });
        // Searched again only when objects came or went since.
        const size_t objects = ObjectCount();
        // An empty result is remembered as well, so asking again for an absent element costs an
        // object count rather than a full search.
        if (n.scanned && !stale && objects == n.objectsAtScan) return n.found;
        n.scanned = true;
        n.objectsAtScan = objects;
        n.found.clear();
        ForEachObject([&](GameObject& go) {
            if (!IsElement(go, name)) return;
            Component* c = buttons ? static_cast<Component*>(go.GetComponent<Selectable>())
                                   : static_cast<Component*>(go.GetComponent<RectTransform>());
            if (c) n.found.emplace_back(c);
        });
        return n.found;
    }
    cache.push_back(Named{name, {}});
    // The entry now exists, so the second pass finds it and fills it; the call goes no deeper than
    // that.
    return Lookup(cache, name, buttons);
}

// A popup lying over the control takes the hit and makes this false, as does a point where nothing
// is hit. A label inside a button still counts, because the walk goes up through its parents.
bool Perception::Reaches(Vector2 point, const Component& element) {
    hits_.clear();
    GraphicRaycaster::RaycastAll(point, hits_);
    if (hits_.empty()) return false;
    // The topmost element is the control itself or a part of it.
    for (GameObject* go = hits_.front().gameObject; go; go = go->parentObject())
        if (go == element.gameObject()) return true;
    return false;
}

std::optional<ScreenRect> Perception::ButtonRect(const std::string& name) {
    for (const Ref<Component>& ref : Lookup(buttons_, name, true)) {
        auto* button = static_cast<Selectable*>(ref.Get());
        if (!button || !button->IsInteractable()) continue;
        // A touch goes where the control shows itself pressable: a toggle's box, a button's face.
        const Graphic* face = button->targetGraphic.Get();
        auto* rect = (face ? face->gameObject() : button->gameObject())->GetComponent<RectTransform>();
        if (!rect) continue;
        const ScreenRect r = rect->GetScreenRect();
        // Only the centre is tested, since that is the point the rectangle stands for: a button
        // partly covered still counts while its middle is free. A failed match passes on to the
        // next element of the same name.
        if (r.width <= 0 || r.height <= 0 || !Reaches(r.center(), *button)) continue;
        return r;
    }
    return std::nullopt;
}

// Being active is enough here: unlike a button, an element covered by another still gives its
// rectangle.
std::optional<ScreenRect> Perception::ElementRect(const std::string& name) {
    for (const Ref<Component>& ref : Lookup(elements_, name, false)) {
        auto* rect = static_cast<RectTransform*>(ref.Get());
        if (!rect || !rect->gameObject()->activeInHierarchy()) continue;
        return rect->GetScreenRect();
    }
    return std::nullopt;
}

// The pointer leads to the label's live text, which changes with it; copy it to compare later.
// Null means no shown label has this name.
const std::string* Perception::LabelText(const std::string& name) {
    for (const Ref<Component>& ref : Lookup(elements_, name, false)) {
        auto* rect = static_cast<RectTransform*>(ref.Get());
        if (!rect || !rect->gameObject()->activeInHierarchy()) continue;
        if (auto* text = rect->gameObject()->GetComponent<Text>(); text && text->isActiveAndEnabled()) return &text->text;
    }
    return nullptr;
}

std::optional<int> Perception::Counter(const std::string& name) {
    for (const Ref<Component>& ref : Lookup(elements_, name, false)) {
        auto* rect = static_cast<RectTransform*>(ref.Get());
        if (!rect || !rect->gameObject()->activeInHierarchy()) continue;
        auto* text = rect->gameObject()->GetComponent<Text>();
        if (!text || !text->isActiveAndEnabled()) continue;
        int value = 0;
        // Only a leading number is read: "12/20" gives 12, while "x3" gives none and the next
        // match is tried.
        if (std::sscanf(text->text.c_str(), "%d", &value) == 1) return value;
    }
    return std::nullopt;
}

std::optional<float> Perception::Gauge(const std::string& name) {
    for (const Ref<Component>& ref : Lookup(elements_, name, false)) {
        auto* rect = static_cast<RectTransform*>(ref.Get());
        if (!rect || !rect->gameObject()->activeInHierarchy()) continue;
        // A gauge shows its level on a filled picture: its own or the one laid over its frame.
        GameObject* go = rect->gameObject();
        if (auto* image = go->GetComponent<Image>(); image && image->isActiveAndEnabled() && image->type == Image::Type::Filled)
            return image->fillAmount();
        // Only direct children are looked at, and the first filled one decides.
        for (size_t i = 0; i < go->childCount(); ++i)
            if (auto* fill = go->child(i)->GetComponent<Image>();
                fill && fill->isActiveAndEnabled() && fill->type == Image::Type::Filled)
                return fill->fillAmount();
        // With no filled picture at all, the element's own picture gives its fill amount whatever
        // its type.
        if (auto* image = go->GetComponent<Image>(); image && image->isActiveAndEnabled()) return image->fillAmount();
    }
    return std::nullopt;
}

}  // namespace veka
