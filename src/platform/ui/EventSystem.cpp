/*
 * Turns touches into enter, down, drag, up, click and exit calls on the handler nearest to the
 * topmost hit element. Each pass first frees the slots of fingers that are gone, then raycasts
 * every touch that isn't stationary and compares the handler under it with the ones its slot
 * remembers from the down and the last hover. Those are read again after callbacks, because a
 * callback can run code that changes the interface.
 */
#include "platform/ui/EventSystem.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"

namespace veka {

namespace {
EventSystem* g_current = nullptr;

PointerHandler* AsHandler(Component* c) { return c ? dynamic_cast<PointerHandler*>(c) : nullptr; }
}  // namespace

EventSystem::EventSystem() {
    hits_.reserve(64);
    g_current = this;
}

EventSystem::~EventSystem() {
    // A newer instance may have taken over, and destroying an older one must not clear it.
    if (g_current == this) g_current = nullptr;
}

EventSystem& EventSystem::Install(Engine& engine) {
    if (auto* s = engine.GetSystem<EventSystem>()) return *s;
    return *engine.AddSystem(std::make_unique<EventSystem>());
}

EventSystem* EventSystem::current() { return g_current; }

// A negative finger id marks a free slot. The finger's own slot is looked for first, so one finger
// never holds two; with all 16 taken the result is null and the touch is ignored.
EventSystem::Pointer* EventSystem::Slot(int fingerId, bool create) {
    for (auto& p : pointers_)
        if (p.fingerId == fingerId) return &p;
    if (!create) return nullptr;
    for (auto& p : pointers_)
        if (p.fingerId < 0) {
            p = Pointer{};
            p.fingerId = fingerId;
            return &p;
        }
    return nullptr;
}

// Climbs from the hit element, so a touch on a button's label reaches the button. Disabled
// handlers are passed over, which lets one further up take the touch.
Component* EventSystem::HandlerOf(GameObject* hit) {
    for (GameObject* go = hit; go; go = go->parentObject())
        for (const auto& c : go->components())
            if (!c->isDestroyed() && c->isActiveAndEnabled() && dynamic_cast<PointerHandler*>(c.get())) return c.get();
    return nullptr;
}

bool EventSystem::IsPointerOverGameObject(int fingerId) const {
    // `overElement` is set at the down and not updated by moves, so dragging off the element
    // doesn't change the answer.
    for (const auto& p : pointers_)
        if (p.fingerId >= 0 && (fingerId < 0 || p.fingerId == fingerId) && p.overElement) return true;
    return false;
}

void EventSystem::BeginFrame() {
    for (passes_.Begin(); passes_.Next();) RunPass(passes_.touches());
}

void EventSystem::RunPass(const std::vector<Touch>& touches) {
    // Slots of touches that are gone (lifted in the pass before).
    for (auto& p : pointers_) {
        if (p.fingerId < 0) continue;
        bool present = false;
        for (const Touch& t : touches) present |= t.fingerId == p.fingerId;
        if (!present) p = Pointer{};
    }
    // Comes after the cleanup, so lifted fingers give up their slots even while sending is off.
    if (!sendEvents) return;
    for (const Touch& t : touches) {
        if (t.phase == TouchPhase::Stationary) continue;
        // Only a down creates a slot, so a touch whose down wasn't sent stays ignored until it is
        // lifted and put down again.
        Pointer* p = Slot(t.fingerId, t.phase == TouchPhase::Began);
        if (!p) continue;
        GraphicRaycaster::RaycastAll(t.position, hits_);
        GameObject* hit = hits_.empty() ? nullptr : hits_.front().gameObject;
        Component* handler = HandlerOf(hit);
        PointerEventData data{t.fingerId, t.position, p->pressPosition, t.deltaPosition, hit};

        if (t.phase == TouchPhase::Began) {
            p->pressPosition = t.position;
            // `data` was filled before the slot knew its press position.
            data.pressPosition = t.position;
            p->overElement = hit != nullptr;
            p->press = Ref<Component>(handler);
            if (handler) {
                p->hover = Ref<Component>(handler);
                AsHandler(handler)->OnPointerEnter(data);
                if (p->press) AsHandler(p->press.Get())->OnPointerDown(data);
            }
            continue;
        }
        // Compares handlers, not hit elements: moving between two children of one button sends
        // neither exit nor enter.
        if (p->hover.Get() != handler) {
            if (Component* old = p->hover.Get()) AsHandler(old)->OnPointerExit(data);
            p->hover = Ref<Component>(handler);
            if (handler) AsHandler(handler)->OnPointerEnter(data);
        }
        if (t.phase == TouchPhase::Moved) {
            if (Component* pressed = p->press.Get()) AsHandler(pressed)->OnDrag(data);
            continue;
        }
        // Ended or cancelled.
        Component* pressed = p->press.Get();
        if (pressed) AsHandler(pressed)->OnPointerUp(data);
        // The press is read again because the up callback has just run, and testing `handler`
        // keeps two nulls from matching. A cancelled touch gets its up but no click.
        if (pressed && t.phase == TouchPhase::Ended && p->press.Get() == handler && handler) AsHandler(handler)->OnPointerClick(data);
        if (Component* h = p->hover.Get()) AsHandler(h)->OnPointerExit(data);
        p->hover.Reset();
        p->press.Reset();
    }
}

}  // namespace veka
